/*
 * Checks that the program's own engine cipher and the engine's stock cipher write one file format
 * that each can read back. StockConnection opens the file with bare engine calls and keys it with
 * the program's key derivation count and page size, so both sides derive the same key and page
 * layout. The test alternates in scoped blocks. Our Connection creates 500 accounts, the stock
 * connection checks them, rewrites them and vacuums, ours checks and updates, and the stock cipher
 * checks last. Each block closes its connection before the next one opens.
 */
#include "store/EngineCipher.h"
#include "store/Connection.h"
#include "store/Schema.h"
#include "support/NumberedAccounts.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <sqlite3.h>
#include <string>

using namespace lw;

namespace {

// A connection of the engine alone: keyed while no connection of ours is
// open, it takes the engine's stock cipher.
class StockConnection {
public:
    StockConnection(const QString& path, const char* password)
    {
        // Constructors cannot use ASSERT, so a failed open or key is recorded and construction
        // goes on.
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_key(db_, password, int(std::strlen(password))), SQLITE_OK);
        run("PRAGMA kdf_iter = " + std::to_string(KdfIterations()) + ";");
        run("PRAGMA cipher_page_size = " + std::to_string(kDatabasePageSize) + ";");
    }
    ~StockConnection() { sqlite3_close(db_); }

    void run(const std::string& sql)
    {
        // An ASSERT here returns only from run, not from the test; the message carries the
        // engine's error text.
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    std::string text(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        std::string out = st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                              : std::string("<none>");
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Both ciphers write the same file format: every page that one writes, the
// other reads and authenticates, whichever wrote the database first.
TEST(EngineCipher, WhatOursWritesTheStockCipherReadsAndTheOtherWayRound)
{
    test::TempDir dir;
    const QString path = dir.file("Family.pdb");
    CreatePasswordDatabase(path, "secret1", true);
    {
        auto db = Connection::open(path, "secret1");
        // Confirms the program's connection used its own provider, so the round trip really
        // crosses two ciphers.
        EXPECT_EQ(db->scalar("PRAGMA cipher_provider;").toString(), kEngineCipherName);
        test::AddNumberedAccounts(*db, 500);
    }
    {
        StockConnection stock(path, "secret1");
        // ASSERT stops the test if the bare connection got any cipher but the stock one.
        ASSERT_EQ(stock.text("PRAGMA cipher_provider;"), "openssl") << "not the stock cipher";
        EXPECT_EQ(stock.text("PRAGMA quick_check;"), "ok");
        EXPECT_EQ(stock.text("SELECT count(*) FROM Passwords;"), "500");
        // 'rewritten by the stock' is the note's first 22 characters (9+1+2+1+3+1+5), which the
        // later substr check compares on each row.
        stock.run("UPDATE Passwords SET Notes = 'rewritten by the stock cipher ' || PasswordID;");
        stock.run("VACUUM;"); // every page written anew
    }
    {
        auto db = Connection::open(path, "secret1");
        EXPECT_EQ(db->scalar("PRAGMA quick_check;").toString(), "ok");
        EXPECT_EQ(
            db->scalar("SELECT count(*) FROM Passwords WHERE substr(Notes, 1, 22) = 'rewritten by the stock';").toInt(),
            500);
        // Writing through ours again leaves pages our cipher wrote after the stock VACUUM for the
        // final stock read.
        db->exec("UPDATE Passwords SET Password = 'ours ' || PasswordID;");
    }
    StockConnection stock(path, "secret1");
    EXPECT_EQ(stock.text("PRAGMA quick_check;"), "ok");
    // With PasswordIDs 1 to 500, the highest row's password must read 'ours 500'.
    EXPECT_EQ(stock.text("SELECT Password FROM Passwords ORDER BY PasswordID DESC LIMIT 1;"), "ours 500");
}

} // namespace
