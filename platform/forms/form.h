#pragma once
// A window of the program. Controls sit at fixed pixel positions; the
// window's life-cycle events arrive as virtual handlers, each run guarded:
//  - Form_Load once, before the window first shows;
//  - Form_Activate when the window is shown and when a modal window it
//    opened closes (never for focus changes from other programs or from the
//    character's window);
//  - Form_Unload when the window is asked to close (cancel keeps it open);
//  - Form_Resize for size changes, minimise and restore;
//  - Form_MouseMove for moves over the window's bare surface only.
#include "picture.h"
#include "units.h"

#include <QWidget>

class QEventLoop;

namespace forms {

// Lets pending window events run (DoEvents).
void DoEvents();

enum class WindowState : int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Loads the window (runs Form_Load once) without showing it.
    void Load();
    bool isLoaded() const { return m_loaded; }

    // Shows the window modeless.
    void Show();
    // Shows the window modal to owner (window-modal, so other top-level
    // windows of the program stay usable) and returns when it has closed.
    // The owner is activated again afterwards.
    void ShowModal(Form *owner);

    // Unload: asks the window to close, as its close box does.
    void Unload();

    // KeyPreview: the window sees keys before its focused control.
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);

    // The window's icon from a picture file. Each file is read once for the
    // whole run: an icon drawn from a scalable picture keeps the sizes it
    // has drawn, so a window built again must not bring an icon of its own.
    void setIconFile(const QString &path);

    void setBackColor(OleColor color);
    // The background picture, drawn unscaled from the top-left corner.
    void setBackgroundPicture(Picture picture);
    // Sets a fixed client size (width x height pixels).
    void setClientSize(int width, int height);
    // Centres the window on the screen (before it shows).
    void centreOnScreen();

    WindowState windowStateValue() const;

    // Raises Form_Activate (used when a modal child returns).
    void activate();

signals:
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload(int16_t &Cancel) {}
    virtual void Form_Resize() {}
    virtual void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {}
    // Key preview: called for key presses and releases anywhere in the
    // window when KeyPreview is on; return true to keep the key from the
    // focused control.
    virtual bool Form_KeyPreview(QKeyEvent *event) { return false; }

    // Called once the layout is built (end of the constructor of a derived
    // window): stops mouse events of child controls from reaching the window.
    void finishLayout();

    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void installKeyPreview(QObject *object);
    // Keeps the controls on the layout where the layout is centred.
    void placeLayout();

    bool m_loaded = false;
    bool m_keyPreview = false;
    bool m_activatePending = false;
    OleColor m_backColor = 0x8000000Fu;
    Picture m_background;
    QPoint m_layoutOrigin;
    QEventLoop *m_modalLoop = nullptr;
};

} // namespace forms
