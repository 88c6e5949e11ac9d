// The character chooser: six shaped buttons that switch the character.
#include "mainform.h"

#include "agent/agent.h"
#include "anyshape.h"
#include "charactersettings.h"
#include "forms/events.h"
#include "forms/runtimeerror.h"
#include "modmain.h"
#include "platform/services.h"
#include "settings/settingsstore.h"

namespace cs = characterSettings;

void MainForm::connectCharacterButtons()
{
    const std::pair<AnyShape *, QString> buttons[] = {
        {AnySHGenie, QStringLiteral("Genie.acs")}, {AnySHEMan, QStringLiteral("E-Man.acs")},
        {AnyShape2, QStringLiteral("merlin.acs")}, {AnyShape3, QStringLiteral("Santa.acs")},
        {AnyShape4, QStringLiteral("ozzar.acs")},  {AnyShape5, QStringLiteral("peedy.acs")},
    };
    for (const auto &[button, characterFile] : buttons)
        forms::on(this, button, &AnyShape::Click, [this, file = characterFile] { chooseCharacter(file); });
}

void MainForm::chooseCharacter(const QString &characterFile)
{
    // Once Exit is asked the program is on its way out: a new character
    // would unload the one saying goodbye, whose Hide is what ends the
    // program, and leave Exit waiting for the next Hide of any character.
    if (m_modMain.ExitRequested)
        return;

    // Before the first load there is nothing to unload: the choice is only
    // stored, and the first tick of the start timer loads it.
    if (!m_modMain.AgentCharacter) {
        m_services.settings->SaveSetting(cs::App, cs::Section, cs::Name, characterFile);
        return;
    }

    m_services.agent->Unload(m_modMain.AgentFile);
    const QString previous = m_services.settings->GetSetting(cs::App, cs::Section, cs::Name, cs::DefaultFile);
    m_services.settings->SaveSetting(cs::App, cs::Section, cs::Name, characterFile);
    try {
        LoadAgent();
    } catch (const forms::RuntimeError &) {
        // The error still ends the program, but the next start should find
        // a character it can load.
        m_services.settings->SaveSetting(cs::App, cs::Section, cs::Name, previous);
        throw;
    }
    IAgentCtlCharacter &character = *m_modMain.AgentCharacter;
    character.setBalloonStyle(character.BalloonStyle() & ~int32_t(1));
}
