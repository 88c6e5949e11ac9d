#include "richtextbox.h"

#include "forms/controls.h"

#include <QMimeData>

namespace richedit {

namespace {
// Qt 6.4's text control reads the first format of whatever it is given to
// paste; a clipboard or a selection that nobody owns offers no format at all.
bool hasSomething(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}
} // namespace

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

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return hasSomething(source) && QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (hasSomething(source))
        QTextEdit::insertFromMimeData(source);
}

} // namespace richedit
