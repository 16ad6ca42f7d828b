// The main form's client socket to the exam server: the end notice it sends when the host
// reports the end of an exam, and the server's reply, a ConfigBlock handed on as a signal.
#pragma once

#include "shell/rules/ConfigBlock.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

class ServerExchange : public QObject {
    Q_OBJECT
public:
    // A child of the form named "ClientSocket1"; the socket stays inactive until the first
    // NotifyExamEnd and is never closed by the system.
    explicit ServerExchange(QObject* parent);
    ~ServerExchange() override;

    // The body of ExamClose: when not connected, starts a connection to port 9002 of
    // serverHost without waiting for it; when the connection is already established, sends
    // "结束" in code page 936. Failures are ignored.
    void NotifyExamEnd(const QString& serverHost);

    // Test seams, not settings: the server's port (0 restores 9002) and the pause after which
    // the bytes received so far count as one reply (0 restores the default).
    static void setPortForTesting(quint16 port);
    static void setReplyPauseForTesting(int milliseconds);

signals:
    // A reply of exactly one ConfigBlock.
    void blockReceived(const ConfigBlock& block);

private:
    void ClientSocket1Read();
    // Judges the reply collected so far: exactly one ConfigBlock is handed on, anything else is
    // dropped.
    void TakeReply();

    QTcpSocket socket_;
    QTimer replyPause_;
    QByteArray reply_;
    bool overlong_ = false;
};
