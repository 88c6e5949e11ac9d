// The piano window's stored layout: the loudness scroll bar and the
// seventeen keys, white ones behind the black ones.
#include "frmpiano.h"
#include "graphicalcheckbox.h"
#include "vscrollbar.h"

#include "forms/fonts.h"

#include <QIcon>

namespace {

struct KeyLayout
{
    const char *caption;
    bool black;
    int left; // twips
};

constexpr KeyLayout keyTable[frmPiano::KeyCount] = {
    {"Z", false, 360},  {"S", true, 720},   {"X", false, 840},  {"D", true, 1200},
    {"C", false, 1320}, {"V", false, 1800}, {"G", true, 2160},  {"B", false, 2280},
    {"H", true, 2640},  {"N", false, 2760}, {"J", true, 3120},  {"M", false, 3240},
    {",", false, 3720}, {"L", true, 4080},  {".", false, 4200}, {";", true, 4560},
    {"/", false, 4680},
};

int px(int twips)
{
    return twips / forms::TwipsPerPixel;
}

} // namespace

void frmPiano::buildLayout()
{
    setWindowTitle(QStringLiteral("Musical Piano"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(QStringLiteral(":/forms/piano/icon.svg")));
    setBackColor(0x8000000B);
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    setClientSize(px(5175), px(2190));

    vol = new VScrollBar(this);
    vol->setGeometry(px(0), px(0), px(375), px(2175));
    vol->setSmallChange(1);
    vol->setLargeChange(1);

    for (bool black : {false, true}) {
        for (int i = 0; i < KeyCount; ++i) {
            const KeyLayout &k = keyTable[i];
            if (k.black != black)
                continue;
            auto *box = new GraphicalCheckBox(this);
            box->setObjectName(QStringLiteral("key(%1)").arg(i));
            box->setCaption(QString::fromLatin1(k.caption));
            if (black) {
                box->setGeometry(px(k.left), 0, px(255), px(1335));
                box->setBackColor(0x80000007);
                box->setForeColor(0x8000000E);
            } else {
                box->setGeometry(px(k.left), 0, px(495), px(2175));
                box->setBackColor(0x80000009);
            }
            key[i] = box;
        }
    }

    // Tab order: the scroll bar, the white keys, then the black keys, each
    // from left to right; creation order already puts the black keys in front.
    QWidget *previous = vol;
    for (bool black : {false, true}) {
        for (int i = 0; i < KeyCount; ++i) {
            if (keyTable[i].black == black) {
                setTabOrder(previous, key[i]);
                previous = key[i];
            }
        }
    }
    vol->setFocus();
}
