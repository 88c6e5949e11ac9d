#pragma once
// A rich text box: a QTextEdit whose Text takes plain text and whose window
// answers the rich edit requests (hWnd). Pasted text arrives as plain text,
// and a paste with nothing to paste does nothing; the box has no context menu
// of its own.
#include "richedit.h"

#include <QTextEdit>
#include <QVariant>

namespace richedit {

class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    QString Text() const { return toPlainText(); }
    // Replaces the whole content, which ends at a zero character; Null
    // raises run-time error 94.
    void setText(const QVariant &value);

    RichEdit &hWnd() { return m_richEdit; }

protected:
    // Every paste, whether keys, the middle button or a drop, comes here.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    TextEditRichEdit m_richEdit;
};

} // namespace richedit
