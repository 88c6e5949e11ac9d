#pragma once
// The animated character: a control that loads characters by identifier and
// the character objects it gives. Requests (Show, Hide, Play, Speak) return
// at once and are carried out one after another in call order.
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

// The run-time error numbers the agent control raises.
namespace AgentError {
constexpr int AnimationNotFound = -2147213311;
constexpr int LoadFailed = -2147213310;
constexpr int AlreadyLoaded = -2147213309;
constexpr int NotLoaded = -2147213308;
} // namespace AgentError

// Causes of the Hide event.
namespace HideCause {
constexpr int16_t User = 1;
constexpr int16_t Program = 3;
} // namespace HideCause

class IAgentCtlCharacter
{
public:
    virtual ~IAgentCtlCharacter() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Stops the running request and drops the queued ones.
    virtual void StopAll() = 0;
    virtual void Play(const QString &animation) = 0;
    virtual void Speak(const QString &text) = 0;

    virtual int16_t Top() const = 0;
    virtual void setTop(int16_t top) = 0;
    virtual int16_t Left() const = 0;
    virtual void setLeft(int16_t left) = 0;

    // Balloon.Style: bit 0 (value 1) is the word balloon.
    virtual int32_t BalloonStyle() const = 0;
    virtual void setBalloonStyle(int32_t style) = 0;
};

class AgentControl : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Characters.Load / Unload / Characters(id). Failures raise run-time
    // errors.
    virtual void Load(const QString &characterId, const QString &loadKey) = 0;
    virtual void Unload(const QString &characterId) = 0;
    virtual std::shared_ptr<IAgentCtlCharacter> Character(const QString &characterId) = 0;

signals:
    // A character has been hidden, whatever hid it.
    void Hide(const QString &characterId, int16_t cause);
};
