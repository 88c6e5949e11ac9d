#include "activities.h"

#include "forms/form.h"
#include "piano/frmpiano.h"

ActivityWindows::ActivityWindows(ModMain &modMain, Services &services)
    : m_modMain(modMain)
    , m_services(services)
{
}

ActivityWindows::~ActivityWindows()
{
    for (QPointer<forms::Form> &window : m_windows)
        delete window.data();
}

forms::Form *ActivityWindows::create(Activity activity)
{
    switch (activity) {
    case Activity::TalkIt:
        return nullptr;
    case Activity::Memory:
        return nullptr;
    case Activity::Piano:
        return new frmPiano(m_services);
    case Activity::PicPuzzle:
        return nullptr;
    }
    return nullptr;
}

forms::Form *ActivityWindows::instance(Activity activity)
{
    QPointer<forms::Form> &slot = m_windows[size_t(activity)];
    if (!slot) {
        forms::Form *window = create(activity);
        if (window)
            window->setAttribute(Qt::WA_DeleteOnClose);
        slot = window;
    }
    return slot.data();
}

void ActivityWindows::showModal(Activity activity, forms::Form *owner)
{
    if (forms::Form *window = instance(activity))
        window->ShowModal(owner);
}
