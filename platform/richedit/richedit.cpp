/*
 * Implements RichEdit over a QTextEdit by working on its text cursor and document blocks.
 * Alignment is translated both ways between Qt flags and PFA codes. The typography options are
 * only stored in a field and read back; they do not change the edit.
 */
#include "richedit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace richedit {

namespace {

uint16_t alignmentCode(Qt::Alignment alignment)
{
    // Vertical flags and AlignAbsolute are masked off, so AlignLeft | AlignAbsolute | AlignVCenter
    // still reads as left; any combination not listed also becomes PFA_LEFT.
    switch (int(alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute)) {
    case Qt::AlignRight: return PFA_RIGHT;
    case Qt::AlignHCenter: return PFA_CENTER;
    case Qt::AlignJustify: return PFA_JUSTIFY;
    default: return PFA_LEFT;
    }
}

Qt::Alignment qtAlignment(uint16_t code)
{
    switch (code) {
    case PFA_RIGHT: return Qt::AlignRight;
    case PFA_CENTER: return Qt::AlignHCenter;
    case PFA_JUSTIFY: return Qt::AlignJustify;
    // Unknown codes, 0 included, become left.
    default: return Qt::AlignLeft;
    }
}

} // namespace

TextEditRichEdit::TextEditRichEdit(QTextEdit *edit)
    : m_edit(edit)
{
}

void TextEditRichEdit::exSetSel(const CHARRANGE &range)
{
    // The last position is after the text's final character, before the
    // document's closing paragraph mark.
    const int end = m_edit->document()->characterCount() - 1;
    // With the text "abc", characterCount is 4 and end is 3, so the range {-5, 10} selects 0 to 3.
    // When cpMin exceeds cpMax, the anchor lands after the cursor and the selection runs
    // backwards.
    const int start = qBound(0, int(range.cpMin), end);
    const int stop = range.cpMax < 0 ? end : qMin(int(range.cpMax), end);
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(start);
    cursor.setPosition(stop, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

int32_t TextEditRichEdit::setTypographyOptions(int32_t options, int32_t mask)
{
    // Only the bits set in mask change, and the call answers 1 whatever it is given.
    m_typographyOptions = (m_typographyOptions & ~mask) | (options & mask);
    return 1;
}

int32_t TextEditRichEdit::getTypographyOptions()
{
    return m_typographyOptions;
}

void TextEditRichEdit::getParaFormat(PARAFORMAT2 &format)
{
    const QTextCursor cursor = m_edit->textCursor();
    QTextDocument *document = m_edit->document();
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    format.wAlignment = alignmentCode(block.blockFormat().alignment());
    bool same = true;
    // Each block after the first, up to the block holding the selection's end, is compared with
    // the first; isValid stops the walk at the end of the document.
    while (block.isValid() && block != last) {
        block = block.next();
        same = same && alignmentCode(block.blockFormat().alignment()) == format.wAlignment;
    }
    // wAlignment keeps the first block's code even when dwMask is cleared.
    format.dwMask = same ? PFM_ALIGNMENT : 0;
}

int32_t TextEditRichEdit::setParaFormat(const PARAFORMAT2 &format)
{
    if (format.dwMask & PFM_ALIGNMENT) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(qtAlignment(format.wAlignment));
        // Merging through the cursor's selection affects every block it touches; with no
        // selection, only the cursor's own block changes.
        m_edit->textCursor().mergeBlockFormat(blockFormat);
    }
    return 1;
}

} // namespace richedit
