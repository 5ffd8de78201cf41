#pragma once

// A slow link between workstations and a server on one machine: a TCP proxy
// on the loopback address that holds every chunk of data for a fixed delay
// in each direction, and counts the round trips that cross it (a round trip
// is a message from a workstation after the server last spoke, or its
// first). It runs in a thread of its own, so a workstation that waits on the
// server in the calling thread does not hold it up.

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace kelvor::test {

class DelayProxy {
public:
    DelayProxy(quint16 serverPort, int delayMs)
        : m_serverPort(serverPort)
        , m_delayMs(delayMs) {
        m_thread.start();
        m_listener = new QTcpServer;
        m_listener->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_listener,
            [this] {
                m_listener->listen(QHostAddress::LocalHost, 0);
                m_port = m_listener->serverPort();
                QObject::connect(m_listener, &QTcpServer::newConnection, m_listener,
                                 [this] { accept(); });
            },
            Qt::BlockingQueuedConnection);
    }
    ~DelayProxy() {
        QMetaObject::invokeMethod(
            m_listener, [this] { delete m_listener; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // Where workstations connect instead of the server.
    quint16 port() const { return m_port; }
    qint64 roundTrips() const { return m_roundTrips.load(); }

private:
    struct Link {
        QTcpSocket* client = nullptr;
        QTcpSocket* server = nullptr;
        bool serverSpokeLast = true;
    };

    void accept() {
        while (QTcpSocket* client = m_listener->nextPendingConnection()) {
            auto link = std::make_shared<Link>();
            link->client = client;
            link->server = new QTcpSocket(client);
            link->server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            link->server->connectToHost(QHostAddress::LocalHost, m_serverPort);
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, link] {
                if (link->serverSpokeLast)
                    ++m_roundTrips;
                link->serverSpokeLast = false;
                pass(link->client, link->server);
            });
            QObject::connect(link->server, &QTcpSocket::readyRead, client, [this, link] {
                link->serverSpokeLast = true;
                pass(link->server, link->client);
            });
            // Either end closing closes the other once what it sent is through.
            QObject::connect(client, &QTcpSocket::disconnected, client, [this, link] {
                QTimer::singleShot(m_delayMs, link->client,
                                   [link] { link->server->disconnectFromHost(); });
                link->client->deleteLater();
            });
            QObject::connect(link->server, &QTcpSocket::disconnected, client, [this, link] {
                QTimer::singleShot(m_delayMs, link->client,
                                   [link] { link->client->disconnectFromHost(); });
            });
        }
    }

    // Hands what `from` received to `to` after the delay; chunks keep their
    // order, since timers of one delay fire in the order they were started.
    void pass(QTcpSocket* from, QTcpSocket* to) {
        const QByteArray data = from->readAll();
        QPointer<QTcpSocket> target(to);
        QTimer::singleShot(m_delayMs, Qt::PreciseTimer, to, [target, data] {
            if (target && target->state() != QAbstractSocket::UnconnectedState)
                target->write(data);
        });
    }

    const quint16 m_serverPort;
    const int m_delayMs;
    QThread m_thread;
    QTcpServer* m_listener = nullptr;
    quint16 m_port = 0;
    std::atomic<qint64> m_roundTrips{0};
};

} // namespace kelvor::test
