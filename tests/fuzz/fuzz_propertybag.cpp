// The stored settings of a window's custom controls: any text must load as
// settings or raise a run-time error, and what loads must read and store.
#include "forms/propertybag.h"
#include "forms/runtimeerror.h"
#include "fuzzapp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>

namespace {
QString pictureBase;

template <typename F>
void tryRead(F read)
{
    try {
        read();
    } catch (const forms::RuntimeError &) {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    // Seeds name the pictures beside the main window's layout.
    pictureBase = QString::fromLocal8Bit(qgetenv("BRAINLARK_FUZZ_PICTURES"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    forms::StoredSettings settings;
    try {
        settings = forms::StoredSettings::parse(text, pictureBase);
    } catch (const forms::RuntimeError &) {
        return 0;
    }
    const QStringList instances = QJsonDocument::fromJson(text).object().keys();
    for (const QString &instance : instances) {
        const forms::PropertyBag bag = settings.bag(instance);
        for (const auto &e : bag.entries()) {
            tryRead([&] { bag.readText(e.key, {}); });
            tryRead([&] { bag.readBool(e.key, false); });
            tryRead([&] { bag.readInt16(e.key, 0); });
            tryRead([&] { bag.readInt32(e.key, 0); });
            tryRead([&] { bag.readFont(e.key, nullptr); });
            tryRead([&] { bag.readPicture(e.key, nullptr); });
        }
        // What loaded stores and loads again (a throw here ends the run).
        const forms::PropertyBag again = forms::PropertyBag::fromJson(bag.toJson(pictureBase), pictureBase);
        if (again.entries().size() != bag.entries().size())
            __builtin_trap();
    }
    return 0;
}
