#pragma once

#include <QString>

namespace lw {
class Connection;
class IniFile;
} // namespace lw

namespace lw::test {

// Adds `count` accounts in one transaction: account i in group 1 + i % 4,
// described "Account i", with the ID "user i", the password `password` with
// i * 7919 for its "%1", and four sentences of notes.
void AddNumberedAccounts(Connection& db, int count, const QString& password = QStringLiteral("pw-%1"));

// The automatic backup, into `folder`, at every program close, without a
// confirmation.
void BackUpAtEveryClose(IniFile& settings, const QString& folder);

} // namespace lw::test
