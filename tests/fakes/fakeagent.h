/*
 * Test doubles for the agent control. FakeAgentControl keeps loaded characters in a map keyed by
 * id: each successful Load creates a fresh FakeCharacter, and forms::RuntimeError codes are thrown
 * for listed file names, duplicate ids and unknown ids. Each FakeCharacter records requests as
 * strings and keeps its position and balloon style in plain fields. Tests set unloadable or
 * missingAnimations first, then read log, loaded and requests.
 */
#pragma once
// An agent control whose characters record the requests made of them.
#include "agent/agent.h"
#include "forms/runtimeerror.h"

#include <QMap>
#include <QStringList>

class FakeCharacter : public IAgentCtlCharacter
{
public:
    QStringList requests; // "Show", "Hide", "StopAll", "Play:<name>", "Speak:<text>"
    int16_t top = 0, left = 0;
    int32_t balloonStyle = 0x00200007;
    QStringList missingAnimations; // Play of these raises an error

    void Show() override { requests << QStringLiteral("Show"); }
    void Hide() override { requests << QStringLiteral("Hide"); }
    void StopAll() override { requests << QStringLiteral("StopAll"); }
    void Play(const QString &a) override
    {
        // The throw comes before the request is recorded, so requests lists only animations that
        // were played.
        if (missingAnimations.contains(a))
            throw forms::RuntimeError(-2147213311, QStringLiteral("Animation not found"));
        requests << QStringLiteral("Play:") + a;
    }
    void Speak(const QString &t) override { requests << QStringLiteral("Speak:") + t; }
    int16_t Top() const override { return top; }
    void setTop(int16_t v) override { top = v; }
    int16_t Left() const override { return left; }
    void setLeft(int16_t v) override { left = v; }
    int32_t BalloonStyle() const override { return balloonStyle; }
    void setBalloonStyle(int32_t s) override { balloonStyle = s; }
};

class FakeAgentControl : public AgentControl
{
public:
    QMap<QString, std::shared_ptr<FakeCharacter>> loaded;
    QStringList log;          // "Load:<id>:<key>", "Unload:<id>"
    QStringList unloadable;   // file names whose Load fails

    // The request is logged before any check, so failed loads appear in log too. The unloadable
    // key is checked before the duplicate id, so a listed file reports the load error even for an
    // id already loaded.
    void Load(const QString &id, const QString &key) override
    {
        log << QStringLiteral("Load:%1:%2").arg(id, key);
        if (unloadable.contains(key))
            throw forms::RuntimeError(-2147213310, QStringLiteral("The character could not be loaded"));
        if (loaded.contains(id))
            throw forms::RuntimeError(-2147213309, QStringLiteral("The character is already loaded"));
        loaded.insert(id, std::make_shared<FakeCharacter>());
    }
    void Unload(const QString &id) override
    {
        log << QStringLiteral("Unload:") + id;
        // QMap::remove returns how many entries it removed, so 0 means the id was never loaded;
        // the attempt is still logged.
        if (!loaded.remove(id))
            throw forms::RuntimeError(-2147213308, QStringLiteral("The character is not loaded"));
    }
    // Returns the map's own character, so whatever the code under test asks of it shows up in
    // loaded[id]->requests.
    std::shared_ptr<IAgentCtlCharacter> Character(const QString &id) override
    {
        if (!loaded.contains(id))
            throw forms::RuntimeError(-2147213308, QStringLiteral("The character is not loaded"));
        return loaded.value(id);
    }
    // Lets a test fire the control's Hide signal for an id, with 0 as the second argument.
    void raiseHide(const QString &id) { emit Hide(id, 0); }
};
