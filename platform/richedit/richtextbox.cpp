#include "richtextbox.h"

#include "forms/controls.h"

namespace richedit {

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
    , m_richEdit(this)
{
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void RichTextBox::setText(const QVariant &value)
{
    // The platform's rich edit control ends its text at the first zero
    // character. Laid out, a run of zeros is one endless word, whose line
    // breaking takes time growing with the square of its length.
    QString text = forms::textOf(value);
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0)
        text.truncate(end);
    setPlainText(text);
}

} // namespace richedit
