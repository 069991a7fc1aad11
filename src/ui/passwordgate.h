#pragma once

#include <functional>

class QWidget;

// Stands before what would hurt an event (changing prizes, the screen, music, keys, the
// password, the store; deleting records): with the password on, the action goes ahead only
// once the password prompt succeeds; with it off, at once.
class PasswordGate
{
public:
    // Asks for the password over `parent`; true once the right one was typed, false when the
    // prompt was cancelled.
    using Prompt = std::function<bool(QWidget *parent)>;

    // A gate without a prompt lets nothing through while the password is on.
    PasswordGate() = default;
    explicit PasswordGate(Prompt prompt);

    // Whether guarded actions need the prompt now.
    static bool closed();
    // Whether a guarded action can go ahead at all now: the password is off, or it can be
    // asked for.
    bool reachable() const;
    // Whether a guarded action may go ahead; asks for the password when it is on.
    bool pass(QWidget *parent) const;

private:
    Prompt m_prompt;
};
