// Character files sit beside the program where anyone can replace them:
// parsing and drawing any text must end in a character or a format error.
#include "agent/characterfile.h"
#include "fuzzapp.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const auto c = agent::CharacterFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                                   QStringLiteral("Fuzz.acs"));
        c->render({});
        // Halfway through an animation the program plays, as the control draws it.
        for (const char *name : {"Greet", "Showing", "Idle"}) {
            if (const agent::Animation *a = c->animation(QString::fromLatin1(name))) {
                c->render(a->lookAt({}, a->durationMs() / 2));
                break;
            }
        }
    } catch (const agent::CharacterFormatError &) {
    }
    return 0;
}
