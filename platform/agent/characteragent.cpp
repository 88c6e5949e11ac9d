/*
 * Keeps the loaded characters in a map keyed by lower-cased identifier, so lookups ignore case.
 * Load checks the identifier and the load key, reads the character file from the character folder
 * and creates a Character. That Character's hide callback emits the control's Hide signal with the
 * identifier exactly as it was passed to Load. Unload and Character look in the same map and raise
 * NotLoaded for an identifier they do not find.
 */
#include "characteragent.h"
#include "character.h"
#include "characterfile.h"
#include "forms/paths.h"
#include "forms/runtimeerror.h"

#include <QPointer>

namespace {
// The load key comes from the user's settings: it names a file of the
// character folder, never a path that leads elsewhere.
bool isPlainFileName(const QString &name)
{
    // Rejects ".", "..", any slash or backslash and an embedded NUL, so the joined path names an
    // entry directly in the character folder.
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(u'\0'));
}
} // namespace

CharacterAgent::CharacterAgent(QString characterFolder, SpeechEngine *speech, AudioEngine *audio, QObject *parent)
    : AgentControl(parent)
    , m_folder(std::move(characterFolder))
    , m_speech(speech)
    , m_audio(audio)
{
}

CharacterAgent::~CharacterAgent()
{
    // Each character is unloaded rather than just dropped, so its windows hide and its speech
    // stops even where other holders still share it.
    for (const auto &c : std::as_const(m_loaded))
        c->unload();
}

void CharacterAgent::Load(const QString &characterId, const QString &loadKey)
{
    // "Genie" and "genie" are the same character, so loading one while the other is loaded raises
    // AlreadyLoaded.
    const QString key = characterId.toLower();
    if (m_loaded.contains(key))
        throw forms::RuntimeError(AgentError::AlreadyLoaded,
                                  QStringLiteral("The character %1 is already loaded").arg(characterId));
    if (loadKey.isEmpty())
        throw forms::RuntimeError(AgentError::LoadFailed, QStringLiteral("No character file was named"));
    if (!isPlainFileName(loadKey))
        throw forms::RuntimeError(AgentError::LoadFailed,
                                  QStringLiteral("%1 is not the name of a file in the character folder").arg(loadKey));
    auto file = agent::CharacterFile::load(forms::joinPath(m_folder, QStringLiteral("/") + loadKey));
    // The hide callback runs later from the event loop; the QPointer skips the signal if the agent
    // is gone by then.
    QPointer<CharacterAgent> self(this);
    m_loaded.insert(key, std::make_shared<agent::Character>(file, m_speech, m_audio, [self, characterId](int16_t cause) {
        if (self)
            emit self->Hide(characterId, cause);
    }));
}

void CharacterAgent::Unload(const QString &characterId)
{
    // take removes the entry before unloading, so the identifier can be loaded again, while any
    // caller still holding the old object finds it unloaded.
    const auto c = m_loaded.take(characterId.toLower());
    if (!c)
        throw forms::RuntimeError(AgentError::NotLoaded,
                                  QStringLiteral("The character %1 is not loaded").arg(characterId));
    c->unload();
}

std::shared_ptr<IAgentCtlCharacter> CharacterAgent::Character(const QString &characterId)
{
    const auto c = character(characterId);
    if (!c)
        throw forms::RuntimeError(AgentError::NotLoaded,
                                  QStringLiteral("The character %1 is not loaded").arg(characterId));
    // Returned as the interface; callers can keep it past Unload, after which its requests raise
    // NotLoaded.
    return c;
}

std::shared_ptr<agent::Character> CharacterAgent::character(const QString &characterId) const
{
    return m_loaded.value(characterId.toLower());
}
