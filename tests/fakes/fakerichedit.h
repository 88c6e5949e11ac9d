/*
 * Wraps TextEditRichEdit so each overridden call appends an entry to calls and then forwards to
 * the real implementation, which means the QTextEdit still changes state. setTypographyOptions is
 * the one call that returns something other than the base result: it returns typographyAnswer, so
 * a test chooses what the caller sees.
 */
#pragma once
// A rich edit over a real QTextEdit that records the requests made of it and
// answers the typography option as told.
#include "richedit/richedit.h"

#include <QStringList>

class FakeRichEdit : public richedit::TextEditRichEdit
{
public:
    using TextEditRichEdit::TextEditRichEdit;

    int32_t typographyAnswer = 1;
    // "exSetSel:<min>,<max>", "setTypographyOptions:<options>,<mask>",
    // "getTypographyOptions", "getParaFormat", "setParaFormat:<mask>,<alignment>"
    QStringList calls;

    void exSetSel(const richedit::CHARRANGE &range) override
    {
        // A range from 3 to 7 is logged as "exSetSel:3,7".
        calls << QStringLiteral("exSetSel:%1,%2").arg(range.cpMin).arg(range.cpMax);
        TextEditRichEdit::exSetSel(range);
    }
    int32_t setTypographyOptions(int32_t options, int32_t mask) override
    {
        calls << QStringLiteral("setTypographyOptions:%1,%2").arg(options).arg(mask);
        TextEditRichEdit::setTypographyOptions(options, mask);
        // The base call's own result is discarded.
        return typographyAnswer;
    }
    int32_t getTypographyOptions() override
    {
        calls << QStringLiteral("getTypographyOptions");
        return TextEditRichEdit::getTypographyOptions();
    }
    void getParaFormat(richedit::PARAFORMAT2 &format) override
    {
        calls << QStringLiteral("getParaFormat");
        TextEditRichEdit::getParaFormat(format);
    }
    int32_t setParaFormat(const richedit::PARAFORMAT2 &format) override
    {
        // Only the mask and alignment are logged; the other format fields are passed on
        // unrecorded.
        calls << QStringLiteral("setParaFormat:%1,%2").arg(format.dwMask).arg(format.wAlignment);
        return TextEditRichEdit::setParaFormat(format);
    }
};
