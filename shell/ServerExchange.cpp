// The exchange with the exam server: "结束" out, a 426-byte ConfigBlock back.
#include "shell/ServerExchange.h"

#include "platform/core/CodePage.h"

#include <cstring>
#include <utility>

namespace {

constexpr quint16 kServerPort = 9002;
// A reply arrives in one piece or in pieces close together; a pause this long ends it.
constexpr int kReplyPause = 500;

quint16 portOverride = 0;
int replyPauseOverride = 0;

} // namespace

ServerExchange::ServerExchange(QObject* parent) : QObject(parent), socket_(this)
{
    setObjectName(QStringLiteral("ClientSocket1"));
    replyPause_.setSingleShot(true);
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { ClientSocket1Read(); });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        ClientSocket1Read();
        TakeReply();
    });
    connect(&replyPause_, &QTimer::timeout, this, [this] { TakeReply(); });
}

ServerExchange::~ServerExchange()
{
    // Closing the socket must not judge a reply while the form is going away.
    socket_.disconnect(this);
}

void ServerExchange::setPortForTesting(quint16 port)
{
    portOverride = port;
}

void ServerExchange::setReplyPauseForTesting(int milliseconds)
{
    replyPauseOverride = milliseconds;
}

void ServerExchange::NotifyExamEnd(const QString& serverHost)
{
    if (socket_.state() == QAbstractSocket::UnconnectedState) {
        if (serverHost.isEmpty())
            return;
        socket_.connectToHost(serverHost, portOverride ? portOverride : kServerPort);
    }
    // Only an established connection takes the text; one still being set up gets nothing.
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        socket_.write(platform::toCodePage936(QStringLiteral("结束")));
        socket_.flush();
    }
}

void ServerExchange::ClientSocket1Read()
{
    const QByteArray arrived = socket_.readAll();
    if (arrived.isEmpty())
        return;
    if (!overlong_) {
        reply_.append(arrived);
        // Past one block the reply can only be discarded: keep nothing of it.
        if (reply_.size() > qsizetype(sizeof(ConfigBlock))) {
            overlong_ = true;
            reply_.clear();
        }
    }
    replyPause_.start(replyPauseOverride ? replyPauseOverride : kReplyPause);
}

void ServerExchange::TakeReply()
{
    replyPause_.stop();
    const QByteArray reply = std::exchange(reply_, {});
    const bool whole =
        !std::exchange(overlong_, false) && reply.size() == qsizetype(sizeof(ConfigBlock));
    if (!whole)
        return;
    ConfigBlock block;
    std::memcpy(&block, reply.constData(), sizeof(ConfigBlock));
    emit blockReceived(block);
}
