#pragma once
// The rich edit requests a text box answers: select a character range, the
// advanced typography option, and the paragraph alignment of a selection.
// TextEditRichEdit answers them for a QTextEdit.
#include <cstdint>

class QTextEdit;

namespace richedit {

// A character range; a negative cpMax stands for the end of the text.
struct CHARRANGE
{
    int32_t cpMin = 0;
    int32_t cpMax = 0;
};

// The paragraph format of a selection: which attributes are meant (dwMask)
// and the alignment.
struct PARAFORMAT2
{
    uint32_t dwMask = 0;
    uint16_t wAlignment = 0;
};

constexpr uint32_t PFM_ALIGNMENT = 0x8;

constexpr uint16_t PFA_LEFT = 1;
constexpr uint16_t PFA_RIGHT = 2;
constexpr uint16_t PFA_CENTER = 3;
constexpr uint16_t PFA_JUSTIFY = 4;

constexpr int32_t TO_ADVANCEDTYPOGRAPHY = 1;

class RichEdit
{
public:
    virtual ~RichEdit() = default;

    // Makes range the selection; positions are clamped to the text.
    virtual void exSetSel(const CHARRANGE &range) = 0;
    // Sets the typography options named in mask; answers 1 when set.
    virtual int32_t setTypographyOptions(int32_t options, int32_t mask) = 0;
    virtual int32_t getTypographyOptions() = 0;
    // The format of the selection's first paragraph; dwMask tells which
    // attributes hold for every paragraph of the selection.
    virtual void getParaFormat(PARAFORMAT2 &format) = 0;
    // Applies the attributes named in dwMask to every paragraph of the
    // selection; answers nonzero on success.
    virtual int32_t setParaFormat(const PARAFORMAT2 &format) = 0;
};

class TextEditRichEdit : public RichEdit
{
public:
    explicit TextEditRichEdit(QTextEdit *edit);

    void exSetSel(const CHARRANGE &range) override;
    int32_t setTypographyOptions(int32_t options, int32_t mask) override;
    int32_t getTypographyOptions() override;
    void getParaFormat(PARAFORMAT2 &format) override;
    int32_t setParaFormat(const PARAFORMAT2 &format) override;

private:
    QTextEdit *m_edit;
    int32_t m_typographyOptions = 0;
};

} // namespace richedit
