#pragma once
// The standard controls of the window layouts, on Qt widgets: label, image,
// text box, command button and image list. Controls do not pass mouse events
// to the window beneath them, so a window's own mouse-move handler sees only
// moves over its bare surface.
#include "mouseevents.h"
#include "picture.h"
#include "units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <vector>

namespace forms {

// A value assigned to a caption or text: Null raises run-time error 94.
QString textOf(const QVariant &value);

class Label : public StandardMouseEvents<QLabel, Label>
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QVariant &value);

    // AutoSize: the label takes the size of its caption, its left and top
    // edges staying where they are.
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    void setForeColor(OleColor color);

signals:
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Click();
    void DblClick();

private:
    void fitToCaption();
    bool m_autoSize = false;
};

class Image : public StandardMouseEvents<QWidget, Image>
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent = nullptr);

    const Picture &picture() const { return m_picture; }
    // Repaints; without Stretch the control takes the picture's size.
    void setPicture(Picture picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);

signals:
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
    bool m_stretch = false;
};

class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QVariant &value);

signals:
    // A character key; a handler that sets KeyAscii to 0 swallows it.
    void KeyPress(int16_t &KeyAscii);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    // The graphical style with its own back colour.
    void setBackColor(OleColor color);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_backColor;
};

// An image list: pictures of one size, selected by a one-based index.
class ImageList
{
public:
    void setImageSize(QSize size) { m_size = size; }
    QSize imageSize() const { return m_size; }
    void add(Picture picture, const QString &key = {});
    int count() const { return int(m_items.size()); }
    // ListImages(index).Picture; an index outside 1..count raises run-time
    // error 35600 (Index out of bounds).
    const Picture &ListImages(int index) const;
    const QString &key(int index) const;

private:
    struct Item
    {
        Picture picture;
        QString key;
    };
    std::vector<Item> m_items;
    QSize m_size;
};

} // namespace forms
