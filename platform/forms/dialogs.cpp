/*
 * Qt versions of the program's dialogs. Message and input boxes are wrapped in CentredBox, which
 * moves them once they have sized themselves on showing. A MsgBox style is split into an icon
 * nibble and a button nibble, and the pressed button is mapped back to the vb result codes. The
 * file dialog gets its filter through qtNameFilters() and reports cancelling through an optional
 * flag.
 */
#include "dialogs.h"

#include "layoutplace.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QShowEvent>

namespace forms {

namespace {
QString titleOr(const QString &title)
{
    return title.isEmpty() ? programTitle() : title;
}

// A box that stands centred on its owner's window when that is on the
// screen, else centred on the monitor the program fills. Left to itself, a box whose owner has
// not shown yet takes the owner's place, which may be a corner of the screen.
template <class Box>
class CentredBox : public Box
{
public:
    using Box::Box;

protected:
    void showEvent(QShowEvent *event) override
    {
        Box::showEvent(event); // a message box takes its size here
        // Only shows from the program recentre the box; shows from the window system leave it
        // where it is.
        if (event->spontaneous())
            return;
        const QWidget *owner = this->parentWidget() ? this->parentWidget()->window() : nullptr;
        QRect area;
        if (owner && owner->isVisible()) {
            area = owner->frameGeometry();
        } else {
            area = layoutMonitorArea();
        }
        const QSize size = this->frameGeometry().size();
        // Example: an owner frame at (100,100) of 800x600 has its centre at (499,399), so a
        // 300x200 box moves to (349,299).
        this->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
};
} // namespace

int QtDialogs::MsgBox(QWidget *parent, const QString &prompt, int buttons, const QString &title)
{
    CentredBox<QMessageBox> box(parent);
    box.setWindowTitle(titleOr(title));
    box.setText(prompt);
    // Example: 36 is vbQuestion|vbYesNo: 36&0xF0 is 32 for the icon and 36&0x0F is 4 for the
    // buttons. Any other button value shows OK alone.
    switch (buttons & 0xF0) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons & 0x0F) {
    case vbOKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case vbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case vbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // Any result other than Cancel, Yes or No, OK included, gives vbOK.
    switch (box.exec()) {
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbOK;
    }
}

QString QtDialogs::InputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText)
{
    CentredBox<QInputDialog> box(parent);
    box.setWindowTitle(titleOr(title));
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setTextEchoMode(QLineEdit::Normal);
    // Cancel and an accepted empty text both give an empty string.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Pairs are read two parts at a time; a trailing description without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QStringList list = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString &p : list)
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        QString description = parts[i];
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description = description.left(paren).trimmed();
        // Example: "Logs(*.log)|*.log;*.txt|All(*.*)|*.*" gives "Logs (*.log *.txt);;All (*)".
        filters << QStringLiteral("%1 (%2)").arg(description, list.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

QString QtDialogs::ShowOpen(QWidget *parent, const QString &filter, const QString &title, int flags, bool *cancelled)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only cdlOFNFileMustExist is acted on; without it any name, even one that does not exist, is
    // accepted.
    dialog.setFileMode((flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(qtNameFilters(filter));
    // An accepted dialog with no selection counts as cancelled; cancelled may be null.
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (cancelled)
        *cancelled = !accepted;
    return accepted ? dialog.selectedFiles().constFirst() : QString();
}

} // namespace forms
