// The desktop's handlers for addresses and files, through Qt.
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

namespace {

// Qt's services come with the application object; without one nothing can be handed on.
bool OpenUrl(const QUrl& url) { return QGuiApplication::instance() && QDesktopServices::openUrl(url); }

// Web, ftp and mail addresses; QUrl gives the scheme in lower case.
bool IsWebFtpOrMail(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto";
}

} // namespace

void DesktopAddressOpener::Open(const String& address) {
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::TolerantMode);
    if (!url.isValid() || !IsWebFtpOrMail(url)) return;
    OpenUrl(url);
}

bool OpenFileOnDesktop(const String& hostPath) {
    return OpenUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(hostPath))));
}
