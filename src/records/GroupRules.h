#pragma once

#include <QString>

namespace lw {

class Messages;
class TDM;

// Adding, renaming and deleting groups. A front end collects the name or the
// answer, calls one of these and shows the refusal text it returns.
class GroupRules {
public:
    GroupRules(TDM& dm, Messages& messages) : dm_(dm), messages_(messages) { }

    // Why a typed name cannot be stored, or empty when it can: the name is
    // tested once trimmed, and no other group may have it without regard to
    // letter case. previousName is the group's own name on a rename.
    QString nameRefusal(const QString& typed, const QString& previousName) const;

    // Stores a new group under the trimmed name; it takes its place in name
    // order and becomes the current group. Returns the refusal text, or
    // empty when the group was stored.
    QString addGroup(const QString& typed);
    // Renames the current group; it keeps its place in the list until the
    // list next runs, and stays current.
    QString renameCurrentGroup(const QString& typed);

    // Asks, then deletes the current group with every account in it. The
    // options row then names the group the list stands on, whatever the
    // answer. Does nothing without a current group.
    void deleteCurrentGroup();

    bool hasCurrentGroup() const;

private:
    bool nameTaken(const QString& name) const;
    void storeName(const QString& name);
    void rememberCurrentGroup(const QVariant& name);

    TDM& dm_;
    Messages& messages_;
};

} // namespace lw
