/*
 * Label, Image, TextBox and CommandButton stop mouse events at the control. Captions and texts
 * pass through textOf(), which raises error 94 for Null. TextBox turns a key into a KeyAscii code,
 * lets KeyPress handlers change or clear it, then inserts, drops or passes the key on.
 * CommandButton paints its own back colour with palettes cached for the whole process. ImageList
 * maps one-based indexes onto a zero-based vector.
 */
#include "controls.h"
#include "runtimeerror.h"

#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

QString textOf(const QVariant &value)
{
    // Both a null and an invalid QVariant raise 94; any other value goes through toString(), so 5
    // becomes "5".
    if (value.isNull() || !value.isValid())
        throw RuntimeError(94);
    return value.toString();
}

Label::Label(QWidget *parent)
    : StandardMouseEvents(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QVariant &value)
{
    setText(textOf(value));
    fitToCaption();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToCaption();
}

void Label::setForeColor(OleColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, oleToColor(color));
    setPalette(pal);
}

void Label::fitToCaption()
{
    if (!m_autoSize)
        return;
    const QFontMetrics fm(font());
    // An empty caption is measured as one space, so the label keeps a line's height; the width
    // never falls below 1. resize() keeps the top-left corner.
    const QSize size = fm.size(0, text().isEmpty() ? QStringLiteral(" ") : text());
    resize(qMax(1, size.width()), size.height());
}

Image::Image(QWidget *parent)
    : StandardMouseEvents(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    // Mouse tracking delivers moves with no button held, for the MouseMove signal.
    setMouseTracking(true);
}

void Image::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    // With Stretch, or a picture without an image, the size stays; repaint() paints at once rather
    // than queuing.
    if (!m_stretch && hasImage(m_picture))
        resize(m_picture->image.size());
    repaint();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (!hasImage(m_picture))
        return;
    QPainter painter(this);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture->image);
    } else {
        painter.drawImage(0, 0, m_picture->image);
    }
}

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
}

void TextBox::setText(const QVariant &value)
{
    QLineEdit::setText(textOf(value));
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    // Enter gives 13, Escape 27 and Backspace 8, and a single printable character gives its code.
    // Other keys, such as arrows, stay 0 and skip the handlers.
    int16_t keyAscii = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        keyAscii = 13;
    else if (event->key() == Qt::Key_Escape)
        keyAscii = 27;
    else if (event->key() == Qt::Key_Backspace)
        keyAscii = 8;
    else if (event->text().size() == 1 && event->text().at(0).unicode() >= 32)
        keyAscii = int16_t(event->text().at(0).unicode());
    if (keyAscii != 0) {
        const int16_t before = keyAscii;
        emit KeyPress(keyAscii);
        if (keyAscii == 0)
            return;
        // A handler that swaps in another printable code gets that character inserted instead: 'a'
        // set to 65 inserts "A".
        if (keyAscii != before && keyAscii >= 32) {
            insert(QString(QChar(char16_t(keyAscii))));
            return;
        }
        // Enter or Escape, whether pressed or set by a handler, stop here; other codes reach
        // QLineEdit.
        if (keyAscii == 13 || keyAscii == 27)
            return; // a single-line box does nothing with these
    }
    QLineEdit::keyPressEvent(event);
}

CommandButton::CommandButton(QWidget *parent)
    : QPushButton(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setBackColor(OleColor color)
{
    m_backColor = oleToColor(color);
    update();
}

void CommandButton::paintEvent(QPaintEvent *event)
{
    // With no back colour set, the style paints the button alone.
    if (!m_backColor) {
        QPushButton::paintEvent(event);
        return;
    }
    // One palette per colour for all buttons: the style keeps what it has
    // drawn per palette, and a palette of a button's own would be kept anew
    // for every window built.
    static QHash<QPair<qint64, QRgb>, QPalette> palettes;
    const QPalette &base = palette();
    // The key pairs the base palette's cacheKey with the colour, so each base palette and colour
    // pair builds one derived palette.
    const auto key = qMakePair(base.cacheKey(), m_backColor->rgba());
    auto it = palettes.find(key);
    if (it == palettes.end()) {
        QPalette pal = base;
        pal.setColor(QPalette::Button, *m_backColor);
        it = palettes.insert(key, pal);
    }
    QStylePainter painter(this);
    // The fill comes first, so any area the style leaves unpainted shows the colour.
    painter.fillRect(rect(), *m_backColor);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = *it;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void ImageList::add(Picture picture, const QString &key)
{
    m_items.push_back({std::move(picture), key});
}

const Picture &ImageList::ListImages(int index) const
{
    if (index < 1 || index > count())
        throw RuntimeError(35600, QStringLiteral("Index out of bounds"));
    // Index 1 is the first element.
    return m_items[size_t(index - 1)].picture;
}

const QString &ImageList::key(int index) const
{
    if (index < 1 || index > count())
        throw RuntimeError(35600, QStringLiteral("Index out of bounds"));
    return m_items[size_t(index - 1)].key;
}

} // namespace forms
