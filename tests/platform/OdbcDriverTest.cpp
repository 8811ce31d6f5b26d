#include "platform/db/OdbcDriver.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

// The ODBC driver against the real driver manager (unixODBC) and the SQLite ODBC driver,
// with data sources of the test's own so that no system configuration is needed.
namespace {

const char* kSqliteOdbc = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class OdbcEnvironment {
public:
    OdbcEnvironment() {
        const QString dir = root.path();
        write(dir + "/odbcinst.ini",
              QStringLiteral("[VQ SQLite3]\nDescription=SQLite3 for tests\nDriver=%1\n")
                  .arg(kSqliteOdbc));
        write(dir + "/odbc.ini",
              QStringLiteral("[VQTEST]\nDriver=VQ SQLite3\nDatabase=%1\n").arg(databaseFile()));
        qputenv("ODBCSYSINI", dir.toLocal8Bit());
        qputenv("ODBCINI", (dir + "/odbc.ini").toLocal8Bit());
    }
    QString databaseFile() const { return root.filePath("main.db"); }

    QTemporaryDir root;

private:
    static void write(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
};

OdbcEnvironment& Environment() {
    static OdbcEnvironment env;
    return env;
}

class OdbcDriverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QFile::exists(kSqliteOdbc))
            GTEST_SKIP() << "SQLite ODBC driver not installed";
        // The driver manager loads and unloads its ini library on its own; keeping it mapped
        // lets the leak checker name (and suppress) the ini cache it holds until exit.
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        Environment();
    }
    void SetUp() override {
        QFile::remove(Environment().databaseFile());
        connection.setAlias(QStringLiteral("VQTEST"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
    }
    db::Connection connection;
};

TEST_F(OdbcDriverTest, ExecutesReadsAndReopens) {
    EXPECT_EQ(connection.executeDirect("create table T (NAME varchar(20), SIZE integer, "
                                       "RATIO double, CREATED timestamp)"),
              0);
    EXPECT_EQ(connection.executeDirect("insert into T values ('A', 10, 1.5, "
                                       "'2026-12-01 10:20:30'), (NULL, NULL, NULL, NULL)"),
              2);
    connection.close();
    EXPECT_FALSE(connection.isOpen());

    db::Dataset ds = connection.openQuery("select NAME, SIZE, RATIO, CREATED from T order by "
                                          "SIZE desc");
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.text("name"), "A");
    EXPECT_EQ(ds.integer("SIZE"), 10);
    EXPECT_DOUBLE_EQ(ds.real("RATIO"), 1.5);
    EXPECT_EQ(ds.dateTime("CREATED"), QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30)));
    ds.next();
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.text("NAME"), QString());
    EXPECT_EQ(ds.integer("SIZE"), 0);
    EXPECT_FALSE(ds.dateTime("CREATED").isValid());
    ds.next();
    EXPECT_TRUE(ds.eof());
}

// Every kind of value arrives whole: texts longer than one read, texts beyond Latin-1,
// dates, times, bytes, big numbers; columns are found by name in any case.
TEST_F(OdbcDriverTest, ReadsEveryKindOfValueWhole) {
    connection.executeDirect("create table V (REMARKS varchar(20000), NAME varchar(40), "
                             "BORN date, AT time, DATA blob, BIG bigint, SMALL smallint, "
                             "PRICE decimal(10,2))");
    const QString remarks = QString("0123456789ÄÖÜ表").repeated(700);
    // The statement itself stays ASCII: the texts beyond it are made by the database.
    connection.executeDirect(
        "insert into V values (replace(hex(zeroblob(700)), '00', '0123456789' || "
        "char(196, 214, 220, 34920)), 'Gr' || char(252, 223) || 'e ' || char(34920, 32, 128512), "
        "'2026-02-03', '04:05:06', x'00FF10', 9007199254740993, -12, 12.5)");
    db::Dataset ds = connection.openQuery("select REMARKS, NAME, BORN, AT, DATA, BIG, SMALL, "
                                          "PRICE from V");
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.text("REMARKS"), remarks);
    EXPECT_EQ(ds.text("name"), QStringLiteral("Grüße 表 😀"));
    EXPECT_EQ(ds.dateTime("BORN"), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    EXPECT_EQ(ds.value("AT").toTime(), QTime(4, 5, 6));
    EXPECT_EQ(ds.value("DATA").toByteArray(), QByteArray("\x00\xFF\x10", 3));
    EXPECT_EQ(ds.integer("BIG"), Q_INT64_C(9007199254740993));
    EXPECT_EQ(ds.integer("SMALL"), -12);
    EXPECT_DOUBLE_EQ(ds.real("PRICE"), 12.5);
    EXPECT_EQ(ds.columnNames().size(), 8);
    ds.next();
    EXPECT_TRUE(ds.eof());
}

// Closing the connection under an open dataset ends the dataset, not the program.
TEST_F(OdbcDriverTest, ClosingTheConnectionEndsAnOpenDataset) {
    connection.executeDirect("create table W (X integer)");
    connection.executeDirect("insert into W values (1), (2), (3)");
    db::Dataset ds = connection.openQuery("select X from W order by X");
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.integer("X"), 1);
    connection.close();
    ds.next();
    EXPECT_TRUE(ds.eof());
    db::Dataset again = connection.openQuery("select count(*) N from W");
    EXPECT_EQ(again.integer("N"), 3);
}

TEST_F(OdbcDriverTest, FailingReadCarriesTheDatabaseText) {
    try {
        connection.openQuery("select * from NO_SUCH_TABLE");
        FAIL() << "the read should fail";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.message().contains("no such table", Qt::CaseInsensitive))
            << error.message().toStdString();
    }
    // The connection stays usable for the next statement.
    EXPECT_EQ(connection.executeDirect("create table U (X integer)"), 0);
}

TEST_F(OdbcDriverTest, RejectedStatementThrows) {
    EXPECT_THROW(connection.executeDirect("alter tablespace nonsense"), db::DbError);
}

TEST_F(OdbcDriverTest, UnknownDataSourceFailsToOpen) {
    connection.setAlias(QStringLiteral("NOSUCHDSN"));
    try {
        connection.open();
        FAIL() << "open should fail";
    } catch (const db::DbError& error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_FALSE(connection.isOpen());
}

// An alias is always a data source name: one that holds ".dsn" never opens the file of
// that name as a file data source (no catalogued alias holds a dot).
TEST_F(OdbcDriverTest, AnAliasNamingADsnFileIsNotOpenedAsAFile) {
    const QString target = Environment().root.filePath("from-file.db");
    const QString fileDsn = Environment().root.filePath("reports.dsn");
    QFile file(fileDsn);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[ODBC]\nDRIVER=VQ SQLite3\nDatabase=%1\n").arg(target).toUtf8());
    file.close();
    for (const QString& alias : {fileDsn, QStringLiteral("X.DSN")}) {
        SCOPED_TRACE(alias.toStdString());
        connection.close();
        connection.setAlias(alias);
        try {
            connection.open();
            FAIL() << "open should fail";
        } catch (const db::DbError& error) {
            EXPECT_TRUE(error.message().startsWith("SQL1013N")) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(alias));
        }
        EXPECT_FALSE(connection.isOpen());
    }
    EXPECT_FALSE(QFile::exists(target));
}

// Semicolons and braces in user or password stay inside their value: the connection
// reaches the data source named by the alias and works.
TEST_F(OdbcDriverTest, PasswordWithSemicolonAndBraceConnects) {
    const QStringList passwords{"p;w}d", "}", "{x}", "a}}b;c=d", " padded ", "plain"};
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        connection.close();
        connection.setPassword(password);
        connection.setUser(QStringLiteral("user;x}"));
        connection.executeDirect("create table if not exists MARK (X integer)");
        db::Dataset ds = connection.openQuery("select count(*) N from MARK");
        EXPECT_EQ(ds.integer("N"), 0);
    }
    connection.close();
    EXPECT_TRUE(QFile::exists(Environment().databaseFile()));
}

TEST(OdbcConnectionString, QuotesOnlyValuesThatNeedIt) {
    struct Case {
        db::Credentials credentials;
        QString expected;
    };
    const Case cases[] = {
        {{"VQSAMPLE", "monitor", "monitor"}, "DSN=VQSAMPLE;UID=monitor;PWD=monitor"},
        {{"VQSAMPLE", "monitor", "p;w}d"}, "DSN=VQSAMPLE;UID=monitor;PWD={p;w}}d}"},
        {{"VQSAMPLE", "a=b", "{x}"}, "DSN=VQSAMPLE;UID={a=b};PWD={{x}}}"},
        {{"VQSAMPLE", "", ""}, "DSN=VQSAMPLE"},
        {{"VQSAMPLE", "u", " x"}, "DSN=VQSAMPLE;UID=u;PWD={ x}"},
        // Names QODBC would pass on as a whole connection string stay a DSN value.
        {{"A;DRIVER=X", "u", "p"}, "DSN={A;DRIVER=X};UID=u;PWD=p"},
        {{"server=y", "u", "p"}, "DSN={server=y};UID=u;PWD=p"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::OdbcDriver::connectionString(c.credentials), c.expected);
    EXPECT_EQ(db::OdbcDriver::databaseNameFor("VQSAMPLE"), "VQSAMPLE");
    EXPECT_EQ(db::OdbcDriver::databaseNameFor("A;DRIVER=X"), "DSN={A;DRIVER=X}");
    EXPECT_THROW(db::OdbcDriver::databaseNameFor("reports.Dsn"), db::DbError);
}

} // namespace
