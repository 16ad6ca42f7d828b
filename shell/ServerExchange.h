// The main form's client socket to the exam server: the end notice it sends when the host
// reports the end of an exam, and the server's reply, which replaces the ConfigBlock.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

class Trezovez;

class ServerExchange : public QObject {
public:
    // A child of the form named "ClientSocket1"; the socket stays inactive until the first
    // NotifyExamEnd and is never closed by the system.
    explicit ServerExchange(Trezovez& form);
    ~ServerExchange() override;

    // The body of ExamClose: when not connected, starts a connection to port 9002 of the
    // form's ServerHost without waiting for it; when the connection is already established,
    // sends "结束" in code page 936. Failures are ignored.
    void NotifyExamEnd();

    // Test seams, not settings: the server's port (0 restores 9002) and the pause after which
    // the bytes received so far count as one reply (0 restores the default).
    static void setPortForTesting(quint16 port);
    static void setReplyPauseForTesting(int milliseconds);

private:
    void ClientSocket1Read();
    // Judges the reply collected so far: exactly one ConfigBlock replaces the form's block,
    // anything else changes nothing.
    void TakeReply();

    Trezovez& form_;
    QTcpSocket socket_;
    QTimer replyPause_;
    QByteArray reply_;
    bool overlong_ = false;
};
