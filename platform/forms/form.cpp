#include "form.h"
#include "layoutplace.h"
#include "mouseevents.h"
#include "runtimeerror.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace forms {

namespace {
// While a window-modal child is open, its owner takes no input; a click on
// the owner must not bring the owner above the child (a full-screen owner
// would hide it), so the child comes back to the front.
class ModalChildKeeper : public QObject
{
public:
    ModalChildKeeper(QWidget *owner, QWidget *child)
        : QObject(child)
        , m_owner(owner)
        , m_child(child)
    {
        owner->installEventFilter(this);
    }
    ~ModalChildKeeper() override
    {
        if (m_owner)
            m_owner->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner && event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, m_child, [child = m_child] {
                if (child->isVisible() && !child->isMinimized()) {
                    child->raise();
                    child->activateWindow();
                }
            });
        return false;
    }

private:
    QPointer<QWidget> m_owner;
    QWidget *m_child;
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
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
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
