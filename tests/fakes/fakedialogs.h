/*
 * Scripted dialogs for tests. Each call appends what was asked to a record list and pops the next
 * answer from its queue. An empty queue means OK, an empty string, or a cancelled open. Tests fill
 * the queues before the code under test runs and check the records afterwards.
 */
#pragma once
// Dialogs that record what was asked and answer from queues.
#include "forms/dialogs.h"

#include <QList>
#include <QStringList>

class FakeDialogs : public forms::Dialogs
{
public:
    struct Message
    {
        QString prompt;
        int buttons;
        QString title; // as shown (the program's title when none was given)
    };
    QList<Message> messages;
    QList<int> msgBoxAnswers; // empty: vbOK
    QStringList inputAnswers; // empty: "" (Cancel)
    QStringList inputPrompts;
    QStringList openAnswers;  // empty: cancelled
    QStringList openRequests; // "filter|title|flags"

    int MsgBox(QWidget *, const QString &prompt, int buttons, const QString &title) override
    {
        // The recorded title is the one the user would see, so an empty title becomes the program
        // title.
        messages.append({prompt, buttons, title.isEmpty() ? forms::programTitle() : title});
        return msgBoxAnswers.isEmpty() ? forms::vbOK : msgBoxAnswers.takeFirst();
    }
    QString InputBox(QWidget *, const QString &prompt, const QString &title, const QString &) override
    {
        inputPrompts << prompt + QLatin1Char('|') + (title.isEmpty() ? forms::programTitle() : title);
        return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
    }
    QString ShowOpen(QWidget *, const QString &filter, const QString &title, int flags, bool *cancelled) override
    {
        // The first arg fills %1 and %2, the second fills %3; filter "Text (*.txt)", title "Open"
        // and flags 4 give "Text (*.txt)|Open|4".
        openRequests << QStringLiteral("%1|%2|%3").arg(filter, title).arg(flags);
        const bool none = openAnswers.isEmpty();
        // Callers may pass null here, so the flag is written only when asked for.
        if (cancelled)
            *cancelled = none;
        return none ? QString() : openAnswers.takeFirst();
    }
};
