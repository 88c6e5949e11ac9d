#include "form.h"
#include "layoutplace.h"
#include "mouseevents.h"
#include "runtimeerror.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>

#include <xcb/xcb.h>

namespace forms {

namespace {
// The head of an XInput 2 device event as the X server sends it, up to the
// window it is reported to. Where the server has XInput 2, Qt takes the mouse
// buttons from these events rather than from the core ones.
struct XiDeviceEventHead
{
    uint8_t responseType;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType;
    uint16_t deviceId;
    uint32_t time;
    uint32_t detail;
    xcb_window_t root;
    xcb_window_t event;
};
constexpr uint16_t XiButtonPress = 4;

// The X window a mouse button went down in, or 0 for any other event.
xcb_window_t buttonPressWindow(const QByteArray &eventType, void *message)
{
    if (eventType != "xcb_generic_event_t")
        return 0;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & 0x7f) {
    case XCB_BUTTON_PRESS:
        return static_cast<const xcb_button_press_event_t *>(message)->event;
    case XCB_GE_GENERIC: {
        const auto *device = static_cast<const XiDeviceEventHead *>(message);
        return device->eventType == XiButtonPress ? device->event : 0;
    }
    default:
        return 0;
    }
}

// While a window-modal child is open, its owner takes no input; a click on
// the owner must not bring the owner above the child (a full-screen owner
// would hide it), so the child comes back to the front. A minimised child
// comes back too, else nothing on the screen would take input: when the owner
// is clicked (Qt drops the click unseen, so it is watched for in the window
// system's events) or is made active from elsewhere. The owner made active
// straight from the child is the window manager's answer to the minimise
// itself, and leaves the child minimised.
class ModalChildKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    ModalChildKeeper(QWidget *owner, QWidget *child)
        : QObject(child)
        , m_owner(owner)
        , m_child(child)
        , m_focus(QGuiApplication::focusWindow())
    {
        owner->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) { m_focus = window; });
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ModalChildKeeper() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (m_owner)
            m_owner->removeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_owner && m_child->isMinimized()) {
            const xcb_window_t window = buttonPressWindow(eventType, message);
            if (window != 0 && window == m_owner->effectiveWinId())
                QTimer::singleShot(0, m_child, [child = m_child] { bringBack(child); });
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner && event->type() == QEvent::WindowActivate) {
            // The owner's activation comes before the news of the focus
            // change, so m_focus still names the window that had it.
            const bool fromChild = m_focus && m_focus == m_child->windowHandle();
            QTimer::singleShot(0, m_child, [child = m_child, fromChild] {
                if (!child->isVisible())
                    return;
                if (!child->isMinimized()) {
                    child->raise();
                    child->activateWindow();
                } else if (!fromChild) {
                    bringBack(child);
                }
            });
        }
        return false;
    }

private:
    static void bringBack(QWidget *child)
    {
        if (!child->isVisible() || !child->isMinimized())
            return;
        child->showNormal();
        child->raise();
        child->activateWindow();
    }

    QPointer<QWidget> m_owner;
    QWidget *m_child;
    QPointer<QWindow> m_focus;
};
} // namespace

void DoEvents()
{
    QCoreApplication::processEvents();
}

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setMouseTracking(true);
    setAutoFillBackground(false);
}

Form::~Form()
{
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    guarded([this] { Form_Load(); });
}

void Form::Show()
{
    Load();
    if (programEnding())
        return;
    m_activatePending = true;
    show();
    raise();
    activateWindow();
}

void Form::ShowModal(Form *owner)
{
    Load();
    if (programEnding())
        return;
    if (owner && parentWidget() != owner) {
        const Qt::WindowFlags flags = windowFlags();
        setParent(owner, flags | Qt::Window);
    }
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<Form> self(this);
    m_activatePending = true;
    show();
    raise();
    activateWindow();
    auto keeper = owner ? std::make_unique<ModalChildKeeper>(owner, this) : nullptr;
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self)
        m_modalLoop = nullptr;
    else
        keeper.release(); // went with the window
    if (programEnding())
        return;
    if (owner) {
        owner->activateWindow();
        owner->activate();
    }
}

void Form::Unload()
{
    close();
}

void Form::setKeyPreview(bool on)
{
    m_keyPreview = on;
    if (on)
        installKeyPreview(this);
}

void Form::installKeyPreview(QObject *object)
{
    for (QObject *child : object->children()) {
        if (child->isWidgetType()) {
            child->installEventFilter(this);
            installKeyPreview(child);
        }
    }
}

namespace {
// Goes with the application object, before the icon plugins do.
class IconFiles : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};
} // namespace

void Form::setIconFile(const QString &path)
{
    static QPointer<IconFiles> files;
    if (!files)
        files = new IconFiles(QCoreApplication::instance());
    auto it = files->icons.find(path);
    if (it == files->icons.end())
        it = files->icons.insert(path, QIcon(path));
    setWindowIcon(*it);
}

void Form::setBackColor(OleColor color)
{
    m_backColor = color;
    update();
}

void Form::setBackgroundPicture(Picture picture)
{
    m_background = std::move(picture);
    update();
}

void Form::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void Form::centreOnScreen()
{
    const QRect area = layoutMonitorArea();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

WindowState Form::windowStateValue() const
{
    if (isMinimized())
        return WindowState::Minimized;
    if (isMaximized() || isFullScreen())
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::activate()
{
    guarded([this] { Form_Activate(); });
}

void Form::finishLayout()
{
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *w : widgets)
        w->setAttribute(Qt::WA_NoMousePropagation);
}

void Form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = layoutArea(this);
    if (area != rect())
        painter.fillRect(rect(), LayoutBandColor);
    painter.fillRect(area, oleToColor(m_backColor));
    if (hasImage(m_background))
        painter.drawImage(area.topLeft(), m_background->image);
}

void Form::closeEvent(QCloseEvent *event)
{
    if (programEnding()) {
        event->accept();
        return;
    }
    int16_t cancel = 0;
    guarded([&] { Form_Unload(cancel); });
    if (cancel != 0 && !programEnding()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_modalLoop)
        m_modalLoop->quit();
    emit unloaded();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLayout();
    if (m_loaded)
        guarded([this] { Form_Resize(); });
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        placeLayout();
    if (event->type() == QEvent::WindowStateChange && m_loaded)
        guarded([this] { Form_Resize(); });
}

void Form::placeLayout()
{
    const QPoint origin = layoutArea(this).topLeft();
    moveControls(this, origin - m_layoutOrigin);
    m_layoutOrigin = origin;
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF origin(m_layoutOrigin);
    const MouseArgs a = mouseArgs(event, [origin](QPointF p) { return inTwips(p - origin); });
    guarded([&] { Form_MouseMove(a.Button, a.Shift, a.X, a.Y); });
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_keyPreview)
        installKeyPreview(this);
    if (m_activatePending) {
        m_activatePending = false;
        activate();
    }
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (m_keyPreview && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        bool swallow = false;
        guarded([&] { swallow = Form_KeyPreview(keyEvent); });
        if (swallow)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace forms

namespace forms {

// Keys that reach the window itself (nothing inside it has the focus) are
// previewed here; keys for a focused control come through eventFilter.
void Form::keyPressEvent(QKeyEvent *event)
{
    if (m_keyPreview && (!focusWidget() || focusWidget() == this)) {
        bool swallow = false;
        guarded([&] { swallow = Form_KeyPreview(event); });
        if (swallow)
            return;
    }
    QWidget::keyPressEvent(event);
}

void Form::keyReleaseEvent(QKeyEvent *event)
{
    if (m_keyPreview && (!focusWidget() || focusWidget() == this)) {
        bool swallow = false;
        guarded([&] { swallow = Form_KeyPreview(event); });
        if (swallow)
            return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace forms
