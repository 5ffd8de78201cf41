#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace kelvor::test {

// A version server on the loopback address: answers GET requests by path
// (with the query) from a table, 404 for any other path. Silent, it takes
// the connections and never answers, like a server that hangs.
class VersionServer : public QObject {
public:
    VersionServer() {
        connect(&m_server, &QTcpServer::newConnection, this, &VersionServer::accept);
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }

    // "http://127.0.0.1:port", as config.txt names the server.
    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    void answer(const QString& path, const QByteArray& body, int status = 200) {
        m_pages[path] = {status, body};
    }
    void setSilent(bool silent) { m_silent = silent; }

    // The paths asked for, in order.
    QStringList requests;

private:
    struct Page {
        int status;
        QByteArray body;
    };

    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket = QPointer<QTcpSocket>(socket)] {
                        if (socket)
                            read(socket);
                    });
        }
    }

    void read(QTcpSocket* socket) {
        QByteArray& request = m_received[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
        request.clear();
        requests << path;
        if (m_silent)
            return;
        const Page page = m_pages.value(path, Page{404, "not found"});
        const QByteArray reason = page.status == 200 ? "OK" : "Error";
        socket->write("HTTP/1.1 " + QByteArray::number(page.status) + " " + reason +
                      "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(page.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      page.body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QString, Page> m_pages;
    QMap<QTcpSocket*, QByteArray> m_received;
    bool m_silent = false;
};

} // namespace kelvor::test
