#pragma once

#include <QString>

namespace lw {

class Clock;
class Messages;
class TDM;

// Adding, renaming, moving and deleting accounts of the current group. A
// front end collects the text or the answer, calls one of these and shows
// the refusal text it returns.
class AccountRules {
public:
    AccountRules(TDM& dm, Messages& messages, const Clock& clock) : dm_(dm), messages_(messages), clock_(clock) { }

    // Why no account can be added now, or empty: an account needs a group.
    QString addRefusal() const;
    // Why a typed description cannot be stored, or empty: it is tested once trimmed.
    static QString descriptionRefusal(const QString& typed);

    // Stores a new account in the current group with the trimmed description
    // and today as its assigned date; the list runs again so that it takes
    // its place in description order, and it becomes the current account.
    QString addAccount(const QString& typed);
    // Renames the current account. Changes it already had are stored along
    // with the description, without the save question; it keeps its place
    // in the list until the list next runs.
    QString renameCurrentAccount(const QString& typed);

    // Moves the current account to another group, without the save question;
    // it leaves the list unless that group is the current one.
    void transferCurrentAccount(qint64 groupId);
    // Asks, then deletes the current account.
    void deleteCurrentAccount();

    bool hasCurrentAccount() const;

private:
    TDM& dm_;
    Messages& messages_;
    const Clock& clock_;
};

} // namespace lw
