/*
 * Owns a PulseAudio main loop and context and drives both only through run(), which iterates
 * without blocking. state() records each change of context state and restarts m_sinceProgress.
 * forNewStream reads that timer to decide whether a connecting server is still moving on or should
 * be replaced.
 */
#include "pulseconnection.h"

#include <pulse/pulseaudio.h>

PulseConnection::PulseConnection()
    : m_loop(pa_mainloop_new())
{
    m_sinceProgress.start();
    if (m_loop)
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Brainlark");
    // With NOAUTOSPAWN a missing server is not started; a failed connect leaves no context, so
    // state() reports Failed.
    if (m_context && pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_context)
        m_step = int(pa_context_get_state(m_context));
    run();
}

PulseConnection::~PulseConnection()
{
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_mainloop_free(m_loop);
}

std::shared_ptr<PulseConnection> PulseConnection::forNewStream(std::shared_ptr<PulseConnection> &current, int waitMs)
{
    if (current && !current->isRetired()) {
        const State state = current->state();
        if (state == State::Ready || (state == State::Connecting && !current->m_sinceProgress.hasExpired(waitMs)))
            return current;
    }
    // Replacing current drops only this holder's reference; streams that still hold the old
    // connection keep it alive until they end.
    current = std::make_shared<PulseConnection>();
    return current;
}

void PulseConnection::run()
{
    if (!m_context)
        return;
    // Each round may queue more (a reply's handler writes): a few rounds
    // take what is there, and none waits.
    for (int round = 0; round < 8 && pa_mainloop_iterate(m_loop, 0, nullptr) > 0; ++round) {
    }
}

PulseConnection::State PulseConnection::state()
{
    run();
    if (!m_context)
        return State::Failed;
    const pa_context_state_t s = pa_context_get_state(m_context);
    // Each new context state counts as progress and restarts the timer that forNewStream checks
    // against waitMs.
    if (int(s) != m_step) {
        m_step = int(s);
        m_sinceProgress.start();
    }
    if (s == PA_CONTEXT_READY)
        return State::Ready;
    return PA_CONTEXT_IS_GOOD(s) ? State::Connecting : State::Failed;
}
