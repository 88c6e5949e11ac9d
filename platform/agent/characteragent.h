#pragma once
#include "agent.h"

#include <QMap>

class AudioEngine;
class SpeechEngine;

namespace agent {
class Character;
}

// The program's agent control: loads character files from the character
// folder (a load key is a file name in it, matched without regard to case;
// a key with a path in it fails to load), speaks with the speech engine and
// plays speech on the audio engine's speech channel.
class CharacterAgent : public AgentControl
{
public:
    CharacterAgent(QString characterFolder, SpeechEngine *speech, AudioEngine *audio, QObject *parent = nullptr);
    ~CharacterAgent() override;

    void Load(const QString &characterId, const QString &loadKey) override;
    void Unload(const QString &characterId) override;
    std::shared_ptr<IAgentCtlCharacter> Character(const QString &characterId) override;

    // The loaded character itself (tests and tools).
    std::shared_ptr<agent::Character> character(const QString &characterId) const;

private:
    QString m_folder;
    SpeechEngine *m_speech;
    AudioEngine *m_audio;
    QMap<QString, std::shared_ptr<agent::Character>> m_loaded; // by lower-case identifier
};
