#pragma once
// The program-wide instances of the four activity windows. Each opening of a
// window loads it anew from its layout: a window is deleted when it closes
// and built again at the next use.
#include <QPointer>
#include <array>
#include <functional>

struct ModMain;
struct Services;
namespace forms {
class Form;
}

enum class Activity { TalkIt, Memory, Piano, PicPuzzle };

class ActivityWindows
{
public:
    ActivityWindows(ModMain &modMain, Services &services);
    ~ActivityWindows();

    // The window's program-wide instance, created on first use.
    forms::Form *instance(Activity activity);
    // Shows the window modally to owner; returns when it has closed.
    void showModal(Activity activity, forms::Form *owner);

    // Builds the activity's window with factory instead (tests stand in
    // windows of their own).
    void setFactory(Activity activity, std::function<forms::Form *()> factory);

private:
    forms::Form *create(Activity activity);

    ModMain &m_modMain;
    Services &m_services;
    std::array<QPointer<forms::Form>, 4> m_windows;
    std::array<std::function<forms::Form *()>, 4> m_factories;
};
