/*
 * Runs a loaded character's requests strictly one at a time. Each public call checks that the
 * character is loaded and appends a Request; startNext moves the front of the queue into
 * m_current, and begin starts it. Animations and speech then advance on a 33 ms frame timer: each
 * tick draws the look for the elapsed time and calls finishCurrent when done, which starts the
 * next request. With nothing left, a one-shot timer waits 3 to 7 s and queues an Idle animation,
 * which any real request interrupts. stopCurrent aborts without starting anything, so each caller
 * decides what follows.
 */
#include "character.h"
#include "characterwindow.h"
#include "forms/runtimeerror.h"
#include "sound/audioengine.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>

namespace agent {

namespace {
constexpr int FrameMs = 33;
// After the last sample was handed over, the device still plays for a while.
constexpr int SpeechTailMs = 1500;

// Closed, and any value not listed, gives "closed".
QString mouthName(Mouth m)
{
    switch (m) {
    case Mouth::Narrow: return QStringLiteral("narrow");
    case Mouth::Open: return QStringLiteral("open");
    case Mouth::Round: return QStringLiteral("round");
    case Mouth::Closed: break;
    }
    return QStringLiteral("closed");
}
} // namespace

Character::Character(std::shared_ptr<const CharacterFile> file, SpeechEngine *speech, AudioEngine *audio,
                     std::function<void(int16_t)> onHidden)
    : m_file(std::move(file))
    , m_speech(speech)
    , m_audio(audio)
    , m_onHidden(std::move(onHidden))
    , m_window(std::make_unique<CharacterWindow>())
    , m_balloon(std::make_unique<BalloonWindow>())
{
    m_window->setWindowTitle(m_file->name());
    m_window->onMenuHide([this] { hideByUser(); });
    m_frameTimer.setInterval(FrameMs);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { tick(); });
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        // Queues a blink only when nothing runs or waits, the character is shown and its file has
        // an Idle animation; otherwise nothing is queued and no new wait starts.
        if (!m_current && m_queue.empty() && m_shown && m_file->animation(QStringLiteral("Idle")))
            enqueue({Request::Idle, QStringLiteral("Idle"), HideCause::Program, m_file->animation(QStringLiteral("Idle"))});
    });
    // Draws the initial look, so the window already holds a frame before the first Show.
    redraw();
}

Character::~Character()
{
    unload();
}

void Character::checkLoaded() const
{
    if (!m_loaded)
        throw forms::RuntimeError(AgentError::NotLoaded, QStringLiteral("The character is not loaded"));
}

void Character::Show()
{
    checkLoaded();
    // The Showing animation may be null; Show then only makes the window appear with the current
    // look, and the first tick ends it.
    enqueue({Request::Show, {}, HideCause::Program, m_file->animation(QStringLiteral("Showing"))});
}

void Character::Hide()
{
    checkLoaded();
    enqueue({Request::Hide, {}, HideCause::Program, m_file->animation(QStringLiteral("Hiding"))});
}

void Character::Play(const QString &animation)
{
    checkLoaded();
    // The name is checked at call time, so an unknown animation raises at once instead of when its
    // turn comes in the queue.
    const Animation *a = m_file->animation(animation);
    if (!a)
        throw forms::RuntimeError(AgentError::AnimationNotFound,
                                  QStringLiteral("%1 has no animation \"%2\"").arg(m_file->name(), animation));
    enqueue({Request::Play, animation, HideCause::Program, a});
}

void Character::Speak(const QString &text)
{
    checkLoaded();
    // No animation: during a Speak the speech itself drives the look.
    enqueue({Request::Speak, text, HideCause::Program, nullptr});
}

void Character::StopAll()
{
    checkLoaded();
    m_queue.clear();
    stopCurrent();
    m_look.moves.clear();
    // The look goes back to neutral (no moves, closed mouth, open eyes, no prop); the pose of an
    // interrupted animation is not kept.
    m_look.mouth = QStringLiteral("closed");
    m_look.eyes = QStringLiteral("open");
    m_look.prop.clear();
    redraw();
    scheduleIdle();
}

int16_t Character::Top() const
{
    return int16_t(m_window->layoutPos().y());
}

void Character::setTop(int16_t top)
{
    m_window->moveInLayout({m_window->layoutPos().x(), top});
}

int16_t Character::Left() const
{
    return int16_t(m_window->layoutPos().x());
}

void Character::setLeft(int16_t left)
{
    m_window->moveInLayout({left, m_window->layoutPos().y()});
}

int32_t Character::BalloonStyle() const
{
    return m_balloonStyle;
}

void Character::setBalloonStyle(int32_t style)
{
    m_balloonStyle = style;
    // Clearing bit 0 hides a balloon that is showing; setting it shows nothing until the next
    // Speak.
    if (!(style & 1))
        m_balloon->hide();
}

void Character::unload()
{
    if (!m_loaded)
        return;
    m_queue.clear();
    stopCurrent();
    m_idleTimer.stop();
    // m_loaded is never set back to true, so every later public request raises NotLoaded.
    m_loaded = false;
    m_shown = false;
    m_window->hide();
    m_balloon->hide();
}

bool Character::isVisible() const
{
    return m_shown;
}

QString Character::running() const
{
    if (!m_current)
        return {};
    static const char *const kinds[] = {"Show", "Hide", "Play", "Speak", "Idle"};
    // kinds[] follows the order of Request::Kind, so a running Play of "greet" reads "Play:greet".
    const QString kind = QString::fromLatin1(kinds[m_current->kind]);
    return m_current->arg.isEmpty() ? kind : kind + u':' + m_current->arg;
}

void Character::enqueue(Request request)
{
    // An idle blink gives way to real work at once.
    if (m_current && m_current->kind == Request::Idle && request.kind != Request::Idle)
        stopCurrent();
    m_queue.push_back(std::move(request));
    // Only a character with nothing running starts the request at once; otherwise it waits until
    // finishCurrent calls startNext.
    if (!m_current)
        startNext();
}

void Character::startNext()
{
    // When there is nothing to start and nothing running, this arranges the next idle instead.
    if (m_current || m_queue.empty()) {
        if (!m_current)
            scheduleIdle();
        return;
    }
    // A request is starting, so a pending idle must not fire into it.
    m_idleTimer.stop();
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    begin();
}

void Character::begin()
{
    Request &r = *m_current;
    switch (r.kind) {
    case Request::Show:
        // Show while shown, and Hide, Play or Idle while hidden, end at once with no frame drawn,
        // and finishCurrent moves on to the next request.
        if (m_shown) {
            finishCurrent();
            return;
        }
        m_shown = true;
        // The look at time 0 is applied before the window appears, so the first frame shown is the
        // start of the animation.
        if (r.animation)
            m_look = r.animation->lookAt(m_look, 0);
        redraw();
        m_window->show();
        break;
    case Request::Hide:
        m_balloon->hide();
        if (!m_shown) {
            finishCurrent();
            return;
        }
        break;
    case Request::Play:
    case Request::Idle:
        if (!m_shown) {
            finishCurrent();
            return;
        }
        break;
    case Request::Speak:
        startSpeaking();
        return;
    }
    // Each frame is lookAt(m_startLook, t), computed from the look at the start rather than built
    // on the previous frame.
    m_startLook = m_look;
    m_clock.start();
    m_frameTimer.start();
    // A first tick right away, so a zero-length animation ends here without waiting 33 ms.
    tick();
}

// Synthesis starts with the request and playback with its first chunk, so a
// long text is heard as soon as a short one.
void Character::startSpeaking()
{
    // Without a speech engine the stream is null and speechMs stays 0, so the mouth stays closed
    // while the balloon still shows the text.
    m_speechStream = m_speech ? m_speech->speak(m_current->arg, m_file->voice()) : nullptr;
    m_cues.clear();
    m_mouth = Mouth::Closed;
    m_speechTaken = 0;
    m_startLook = m_look;
    if (m_audio && m_speechStream)
        m_audio->play(AudioEngine::Channel::Speech, m_speechStream);
    // The balloon needs bit 0 of the style and a shown character, and it is placed from the
    // character window's geometry.
    if ((m_balloonStyle & 1) && m_shown)
        m_balloon->showText(m_current->arg, m_window->geometry());
    m_clock.start();
    m_frameTimer.start();
    tick();
}

void Character::tick()
{
    // Guards against a timeout that arrives after the request was already finished or dropped.
    if (!m_current) {
        m_frameTimer.stop();
        return;
    }
    const qint64 t = m_clock.elapsed();
    Request &r = *m_current;
    if (r.kind == Request::Speak) {
        tickSpeaking(t);
        return;
    }
    const int duration = r.animation ? r.animation->durationMs() : 0;
    if (r.animation)
        setLook(r.animation->lookAt(m_startLook, int(std::min<qint64>(t, duration))));
    if (t >= duration)
        finishCurrent();
}

void Character::tickSpeaking(qint64 t)
{
    SpeechStream *stream = m_speechStream.get();
    // The length is known once synthesis has ended.
    qint64 speechMs = 0;
    if (stream) {
        // Until synthesis ends, the length counts as unbounded, so the request cannot finish while
        // text is still being made.
        speechMs = stream->isFinished() ? stream->durationMs() : std::numeric_limits<qint64>::max();
        // Without an audio engine the speech is taken at its own pace.
        if (!m_audio)
            m_speechTaken += stream->skip(t * stream->sampleRate() / 1000 * 2 - m_speechTaken);
        for (const MouthCue &c : stream->takeCues())
            m_cues.push_back(c);
    }
    // Cues due by now are applied in time order; when several fall in one frame, only the last
    // mouth is drawn.
    while (!m_cues.empty() && m_cues.front().ms <= t) {
        m_mouth = m_cues.front().mouth;
        m_cues.pop_front();
    }
    Look look = m_startLook;
    // Past the known end the mouth closes, even if cues remain.
    look.mouth = mouthName(t < speechMs ? m_mouth : Mouth::Closed);
    if (t < speechMs) {
        Move head = look.moves.value(QStringLiteral("head"));
        // Whole degrees: most frames then hold the drawn look, and only a
        // changed look is rendered.
        head.rotate += std::round(3 * std::sin(t / 220.0));
        look.moves.insert(QStringLiteral("head"), head);
    }
    setLook(look);
    // Only an output that plays the speech has a tail to wait for; one that
    // has yet to take it may wait on a sound server that does not answer.
    const bool deviceBusy = m_audio && m_audio->isHeard(AudioEngine::Channel::Speech);
    // With 2000 ms of speech still heard, the request finishes at 3500 ms; once it is no longer
    // heard, it finishes at the first tick from 2000 ms.
    if (t >= speechMs && (!deviceBusy || t >= speechMs + SpeechTailMs))
        finishCurrent();
}

void Character::finishCurrent()
{
    m_frameTimer.stop();
    if (!m_current)
        return;
    // Moved out and reset first, so startNext below finds no running request.
    const Request done = std::move(*m_current);
    m_current.reset();
    if (done.kind == Request::Speak) {
        m_speechStream.reset();
        m_cues.clear();
        m_balloon->hide();
        m_look.mouth = QStringLiteral("closed");
        if (m_shown)
            redraw();
    }
    if (done.kind == Request::Hide) {
        m_shown = false;
        m_window->hide();
        // A hidden character comes back with the default look, as the start for its Showing
        // animation.
        m_look = Look{};
        redraw();
        // The event comes from the event loop, as a window event would.
        QTimer::singleShot(0, this, [this, cause = done.cause] {
            if (m_onHidden)
                m_onHidden(cause);
        });
    }
    // Every finish hands on to the next request or, when there is none, schedules idling.
    startNext();
}

void Character::stopCurrent()
{
    m_frameTimer.stop();
    if (!m_current)
        return;
    if (m_current->kind == Request::Speak) {
        // The synthesis stops within one chunk and what it made is dropped.
        if (m_speechStream)
            m_speechStream->cancel();
        m_speechStream.reset();
        m_cues.clear();
        if (m_audio)
            m_audio->stop(AudioEngine::Channel::Speech);
        m_balloon->hide();
        m_look.mouth = QStringLiteral("closed");
    }
    // An interrupted idle blink returns to the pose from before it; other interrupted animations
    // keep their last drawn look.
    if (m_current->kind == Request::Idle)
        m_look = m_startLook;
    m_current.reset();
    if (m_shown)
        redraw();
}

// Held poses draw nothing new: only a changed look is rendered.
void Character::setLook(const Look &look)
{
    if (look == m_look)
        return;
    m_look = look;
    if (m_shown)
        redraw();
}

void Character::redraw()
{
    m_window->setFrame(m_file->render(m_look));
}

void Character::scheduleIdle()
{
    // Waits a random 3000 to 6999 ms, and only while the character is loaded and shown.
    if (m_loaded && m_shown)
        m_idleTimer.start(3000 + QRandomGenerator::global()->bounded(4000));
}

void Character::hideByUser()
{
    if (!m_loaded)
        return;
    // Unlike Hide, this drops everything queued and stops what runs, so the hide runs next with
    // User as its cause. After unload it does nothing instead of raising.
    m_queue.clear();
    stopCurrent();
    enqueue({Request::Hide, {}, HideCause::User, m_file->animation(QStringLiteral("Hiding"))});
}

} // namespace agent
