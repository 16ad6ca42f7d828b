// The exchange with the exam server, against a server inside the test: ExamClose connects and
// then sends "结束"; a reply of exactly one ConfigBlock replaces the block, the bottom-bar
// caption, the top unit of windows opened afterwards and the clock; any other reply changes
// nothing.
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "shared/widgets/MyFormm.h"
#include "shell/ServerExchange.h"
#include "tests/shell/automation_host.h"
#include "ui_rezovezImpl1.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace com;
namespace dispid = rezovez::dispid;

// Milliseconds allowed for each wait on the socket or the form.
constexpr int kDeadline = 5000;

// A zero-initialised block is filled and returned as raw bytes. The server time is copied byte for
// byte, at most the field's size. A time shorter than the field is therefore followed by zeros,
// while one that fills the field has no closing zero.
QByteArray blockBytes(const QString& rootName, const QString& rootNo, const QByteArray& serverTime)
{
    ConfigBlock block{};
    setFieldText(block.ConnStr, QStringLiteral("Provider=Other;Data Source=x"));
    setFieldText(block.RootUnitName, rootName);
    setFieldText(block.RootUnitNo, rootNo);
    std::memcpy(block.ServerTime, serverTime.constData(),
                std::min<size_t>(sizeof block.ServerTime, size_t(serverTime.size())));
    // The reply tests below count on this being 426 bytes, the size of one block.
    return QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
}

QByteArray bytesOf(const ConfigBlock& block)
{
    return QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
}

// The control in its window, a server on 127.0.0.1 for it, and the clock seam.
class ServerExchangeTest : public ::testing::Test {
protected:
    // The server listens on a free loopback port, which is handed to the exchange. Clock changes
    // go into clockSettings instead of the system clock. The server name is set last, after the
    // control is active.
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        ServerExchange::setPortForTesting(server.serverPort());
        platform::setClockHandler([this](const QDateTime& time) { clockSettings.push_back(time); });
        host.activate();
        ASSERT_EQ(host.control->ServerIP("127.0.0.1"), S_OK);
    }
    void TearDown() override
    {
        // The clock handler, port and pause are reset so that nothing set here reaches the next
        // test.
        platform::setClockHandler({});
        ServerExchange::setPortForTesting(0);
        ServerExchange::setReplyPauseForTesting(0);
    }

    // The form's own socket, found as its child widget.
    QTcpSocket* clientSocket() const { return host.form().findChild<QTcpSocket*>(); }

    // ExamClose, and the server side of the connection it opens.
    QTcpSocket* connectByExamClose()
    {
        // Every failure returns null so callers can stop with one ASSERT. The helper waits for
        // both ends: the server's pending connection and the client's connected state.
        if (host.control->ExamClose() != S_OK)
            return nullptr;
        if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kDeadline))
            return nullptr;
        QTcpSocket* accepted = server.nextPendingConnection();
        if (!QTest::qWaitFor(
                [&] { return clientSocket()->state() == QAbstractSocket::ConnectedState; },
                kDeadline))
            return nullptr;
        return accepted;
    }

    QString caption() const { return host.form().ui().Label1->text(); }

    AutomationHost host;
    QTcpServer server;
    std::vector<QDateTime> clockSettings;
};

TEST_F(ServerExchangeTest, AWholeBlockReplacesTheBlockTheCaptionTheTopUnitAndTheClock)
{
    // A short pause, with the connection left open, unlike the reply tests that end by closing.
    ServerExchange::setReplyPauseForTesting(50);
    QTcpSocket* peer = connectByExamClose();
    ASSERT_TRUE(peer);
    const QByteArray reply =
        blockBytes(QStringLiteral("<b>分公司</b>"), QStringLiteral("2020"), "2024-05-06 07:08:09");

    peer->write(reply);

    // The markup arrives as characters because the label uses plain text format, as the next line
    // checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption() == "<b>分公司</b>"; }, kDeadline));
    EXPECT_EQ(host.form().ui().Label1->textFormat(), Qt::PlainText);
    // The whole block is replaced byte for byte, including the other connection text in ConnStr.
    EXPECT_EQ(bytesOf(host.form().Config), reply);
    ASSERT_EQ(clockSettings.size(), 1u);
    // The clock is set exactly once, with the server time parsed from its field.
    EXPECT_EQ(clockSettings[0], QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));

    // The window is created with new and handed to OpenModule. The unit it receives comes from the
    // server's block, not the default.
    auto* window = new TMyForm;
    host.form().OpenModule(window, Trezovez::WithRootUnitName);
    EXPECT_EQ(window->RootUnitNo, "2020");
    EXPECT_EQ(window->RootUnitName, "<b>分公司</b>");
}

struct Reply {
    const char* name;
    std::vector<int> pieces; // sizes sent one after the other, each received before the next
    bool replacesBlock;
};

void PrintTo(const Reply& reply, std::ostream* out)
{
    *out << reply.name;
}

// The same fixture, with one Reply per instantiation.
class ServerReply : public ServerExchangeTest, public ::testing::WithParamInterface<Reply> {};

// The server sends its pieces and closes the connection, which ends the reply.
TEST_P(ServerReply, CountsOnlyWhenExactlyOneBlockArrived)
{
    const Reply& given = GetParam();
    // A pause far beyond the deadline means the reply can only end when the server closes the
    // connection.
    ServerExchange::setReplyPauseForTesting(60000);
    QTcpSocket* peer = connectByExamClose();
    ASSERT_TRUE(peer);
    const ConfigBlock before = host.form().Config;
    // One whole block plus 100 filler bytes, so the pieces can add up to more than a block (426 +
    // 74 = 500).
    QByteArray bytes =
        blockBytes(QStringLiteral("分公司"), QStringLiteral("2020"), "2024-05-06 07:08:09");
    bytes += QByteArray(100, 'x');
    // Arrivals are counted on the client socket, so each piece is known to have arrived before the
    // next one is written.
    QSignalSpy arrivals(clientSocket(), &QTcpSocket::readyRead);

    int sent = 0;
    for (int piece : given.pieces) {
        const int arrivalsBefore = int(arrivals.count());
        peer->write(bytes.mid(sent, piece));
        sent += piece;
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals.count() > arrivalsBefore; }, kDeadline));
    }
    peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return clientSocket()->state() == QAbstractSocket::UnconnectedState; }, kDeadline));

    if (given.replacesBlock) {
        EXPECT_EQ(caption(), "分公司");
        // The stored block equals the first 426 bytes sent.
        EXPECT_EQ(bytesOf(host.form().Config), bytes.left(426));
        EXPECT_EQ(clockSettings.size(), 1u);
    } else {
        // Without a counted reply, the caption keeps its default and the block and clock stay as
        // they were.
        EXPECT_EQ(caption(), "Norvane");
        EXPECT_EQ(bytesOf(host.form().Config), bytesOf(before));
        EXPECT_TRUE(clockSettings.empty());
    }
}

// Whole and SplitInTwo both total 426 bytes. OneByteShort stops at 425. TooLong sends 500 bytes in
// one piece. GrowingBeyondOneBlock sends a whole block, then 74 more bytes, which still voids it.
INSTANTIATE_TEST_SUITE_P(Replies, ServerReply,
                         ::testing::Values(Reply{"Whole", {426}, true},
                                           Reply{"SplitInTwo", {200, 226}, true},
                                           Reply{"OneByteShort", {425}, false},
                                           Reply{"TooLong", {500}, false},
                                           Reply{"GrowingBeyondOneBlock", {426, 74}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlockCase {
    const char* name;
    QByteArray rootName; // the 100 bytes of the field as sent
    QByteArray serverTime;
    QString caption;
    bool setsClock;
};

void PrintTo(const BlockCase& block, std::ostream* out)
{
    *out << block.name;
}

class BlockFields : public ServerExchangeTest, public ::testing::WithParamInterface<BlockCase> {};

// Bytes 256 to 355 of a reply are the top unit name field, which is overwritten with the case's
// name padded with zeros. A name filling all 100 bytes reads as exactly 100 characters, and the
// unit number still reads "3030". A time of 23 characters is cut to the 20-byte field, giving
// "…07:08:09x" with no closing zero. That is no valid date, so the clock is not set.
TEST_P(BlockFields, AreReadWithinTheirOwnLengthAndOnlyAValidTimeSetsTheClock)
{
    const BlockCase& given = GetParam();
    ServerExchange::setReplyPauseForTesting(50);
    QTcpSocket* peer = connectByExamClose();
    ASSERT_TRUE(peer);
    // The name is built empty here so that only the replaced bytes decide the caption.
    QByteArray reply = blockBytes({}, QStringLiteral("3030"), given.serverTime);
    reply.replace(256, 100, given.rootName.leftJustified(100, '\0'));

    peer->write(reply);

    ASSERT_TRUE(QTest::qWaitFor([&] { return caption() == given.caption; }, kDeadline));
    EXPECT_EQ(fieldText(host.form().Config.RootUnitNo), "3030");
    EXPECT_EQ(clockSettings.size(), given.setsClock ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockFields,
    ::testing::Values(BlockCase{"NameFillingItsWholeField", QByteArray(100, 'A'),
                                "2024-05-06 07:08:09", QString(100, 'A'), true},
                      BlockCase{"TimeFillingItsWholeField", "Unit", "2024-05-06 07:08:09xxxx",
                                "Unit", false},
                      BlockCase{"TimeThatIsNoDate", "Unit", "2024-13-45 99:00:00", "Unit", false},
                      BlockCase{"EmptyTime", "Unit", "", "Unit", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first ExamClose only opens the connection, and the second sends the end text.
TEST_F(ServerExchangeTest, TheFirstExamCloseOnlyConnectsAndTheSecondSendsTheEndText)
{
    QTcpSocket* peer = connectByExamClose();
    ASSERT_TRUE(peer);

    ASSERT_EQ(host.control->ExamClose(), S_OK);
    // Waiting for the client to flush means the end text has left before the connection is closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clientSocket()->bytesToWrite() == 0; }, kDeadline));
    host.deactivate(); // closes the connection: everything sent has arrived
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; },
                                kDeadline));

    // The peer receives exactly these four bytes with nothing after them; the next line ties them
    // to the code page 936 form of the end text.
    EXPECT_EQ(peer->readAll(), QByteArray("\xBD\xE1\xCA\xF8"));
    EXPECT_EQ(platform::toCodePage936(QStringLiteral("结束")), QByteArray("\xBD\xE1\xCA\xF8"));
}

// With an empty server name, ExamClose returns S_OK through the dispatch call, opens no connection
// and shows no message box.
TEST_F(ServerExchangeTest, WithoutAServerNameExamCloseDoesNothingAndSucceeds)
{
    ASSERT_EQ(host.control->ServerIP(""), S_OK);
    EXPECT_EQ(host.call(dispid::ExamClose), S_OK);
    EXPECT_EQ(clientSocket()->state(), QAbstractSocket::UnconnectedState);
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_TRUE(host.seams.boxes().isEmpty());
}

// Run puts back the default top unit and connection text and opens the connection. The caption
// keeps the server's unit name.
TEST_F(ServerExchangeTest, RunAfterAServerBlockRestoresTheDefaultTopUnitButNotTheCaption)
{
    ServerExchange::setReplyPauseForTesting(50);
    QTcpSocket* peer = connectByExamClose();
    ASSERT_TRUE(peer);
    peer->write(
        blockBytes(QStringLiteral("分公司"), QStringLiteral("2020"), "2024-05-06 07:08:09"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption() == "分公司"; }, kDeadline));

    // Windows opened after Run get the default unit again.
    ASSERT_EQ(host.call(dispid::Run), S_OK);

    Trezovez& form = host.form();
    EXPECT_EQ(fieldText(form.Config.RootUnitNo), "1010");
    EXPECT_EQ(fieldText(form.Config.RootUnitName), "Norvane");
    EXPECT_TRUE(
        fieldText(form.Config.ConnStr)
            .endsWith("pemz.con;Jet OLEDB:Database Password=tlavkreb;Persist Security Info=True"));
    EXPECT_EQ(caption(), "分公司");
    EXPECT_TRUE(form.ADOConnection1.isOpen());
    auto* window = new TMyForm;
    form.OpenModule(window, Trezovez::WithRootUnitName);
    EXPECT_EQ(window->RootUnitNo, "1010");
    EXPECT_EQ(window->RootUnitName, "Norvane");
    EXPECT_TRUE(host.seams.boxes().isEmpty());
}

} // namespace
