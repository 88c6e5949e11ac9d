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
    setPlainText(forms::textOf(value));
}

} // namespace richedit
