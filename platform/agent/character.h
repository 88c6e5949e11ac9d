#pragma once
// A loaded character: carries out Show, Hide, Play and Speak one after
// another in call order. Each call returns at once; StopAll ends the running
// request and drops the queued ones. Between requests the character idles
// (blinks) now and then, without a running frame timer.
#include "agent.h"
#include "characterfile.h"
#include "speech/speech.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class AudioEngine;

namespace agent {

class CharacterWindow;
class BalloonWindow;

class Character : public QObject, public IAgentCtlCharacter
{
public:
    // onHidden is called from the event loop when a Hide request finished.
    Character(std::shared_ptr<const CharacterFile> file, SpeechEngine *speech, AudioEngine *audio,
              std::function<void(int16_t cause)> onHidden);
    ~Character() override;

    void Show() override;
    void Hide() override;
    void StopAll() override;
    void Play(const QString &animation) override;
    void Speak(const QString &text) override;
    int16_t Top() const override;
    void setTop(int16_t top) override;
    int16_t Left() const override;
    void setLeft(int16_t left) override;
    int32_t BalloonStyle() const override;
    void setBalloonStyle(int32_t style) override;

    // The Hide of the character's own menu: what runs stops, the queue is
    // dropped and the character hides; the event names the user as cause.
    void hideByUser();
    // Ends the character: it leaves the screen and takes no more requests.
    void unload();
    bool isVisible() const;
    // What it is doing: "" when idle, else the running request's kind and
    // argument ("Play:greet", "Speak:Good Bye").
    QString running() const;
    int queued() const { return int(m_queue.size()); }
    CharacterWindow *window() const { return m_window.get(); }
    BalloonWindow *balloon() const { return m_balloon.get(); }
    const Look &look() const { return m_look; }

private:
    struct Request
    {
        enum Kind { Show, Hide, Play, Speak, Idle } kind;
        QString arg;
        int16_t cause = HideCause::Program;
        const Animation *animation = nullptr;
    };

    void checkLoaded() const;
    void enqueue(Request request);
    void startNext();
    void begin();
    void finishCurrent();
    void stopCurrent();
    void tick();
    void startSpeaking();
    void tickSpeaking(qint64 t);
    void setLook(const Look &look);
    void redraw();
    void scheduleIdle();

    std::shared_ptr<const CharacterFile> m_file;
    SpeechEngine *m_speech;
    AudioEngine *m_audio;
    std::function<void(int16_t)> m_onHidden;
    std::unique_ptr<CharacterWindow> m_window;
    std::unique_ptr<BalloonWindow> m_balloon;
    bool m_loaded = true;
    bool m_shown = false;
    int32_t m_balloonStyle = 0x00000007;

    std::deque<Request> m_queue;
    std::optional<Request> m_current;
    Look m_look;      // as drawn now
    Look m_startLook; // at the start of the running animation
    QElapsedTimer m_clock;
    // The running Speak: its speech as it comes, the mouth cues still to
    // show, and what was taken of it without an audio engine.
    std::shared_ptr<SpeechStream> m_speechStream;
    std::deque<MouthCue> m_cues;
    Mouth m_mouth = Mouth::Closed;
    qint64 m_speechTaken = 0;
    QTimer m_frameTimer;
    QTimer m_idleTimer;
};

} // namespace agent
