#include "ui/passwordgate.h"

#include "ui/session.h"

// Whether the password is on is read from the session on every call, so turning it on or off takes
// effect at once.
PasswordGate::PasswordGate(Prompt prompt) : m_prompt(std::move(prompt)) {}

bool PasswordGate::closed()
{
    return session().PasswordEnabled;
}

bool PasswordGate::reachable() const
{
    return !closed() || bool(m_prompt);
}

bool PasswordGate::pass(QWidget *parent) const
{
    if (!closed())
        return true;
    return m_prompt && m_prompt(parent);
}
