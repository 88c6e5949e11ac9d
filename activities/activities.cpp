/*
 * Keeps one window per activity, built on first use by a registered factory or else by the
 * activity's own form class. Each window is set to delete itself on close, and its QPointer slot
 * then reads null, so the next instance() or showModal() builds a fresh window.
 */
#include "activities.h"

#include "forms/form.h"
#include "memory/frmmemory.h"
#include "piano/frmpiano.h"
#include "picpuzzle/frmpicpuzzle.h"
#include "platform/services.h"
#include "talkit/frmtalkit.h"

ActivityWindows::ActivityWindows(ModMain &modMain, Services &services)
    : m_modMain(modMain)
    , m_services(services)
{
}

ActivityWindows::~ActivityWindows()
{
    // Only windows still open are deleted here; a closed window has already deleted itself, its
    // QPointer reads null and deleting null does nothing.
    for (QPointer<forms::Form> &window : m_windows)
        delete window.data();
}

void ActivityWindows::setFactory(Activity activity, std::function<forms::Form *()> factory)
{
    // An empty factory restores the built-in form class, because create() tests the function
    // before using it.
    m_factories[size_t(activity)] = std::move(factory);
}

forms::Form *ActivityWindows::create(Activity activity)
{
    if (m_factories[size_t(activity)])
        return m_factories[size_t(activity)]();
    switch (activity) {
    case Activity::TalkIt:
        return new frmTalkIt(m_modMain, m_services);
    case Activity::Memory:
        return new frmMemory(m_modMain, m_services);
    case Activity::Piano:
        return new frmPiano(m_modMain, m_services);
    case Activity::PicPuzzle:
        return new frmPicPuzzle(m_modMain, m_services);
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
