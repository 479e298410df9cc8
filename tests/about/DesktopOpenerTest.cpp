// What the desktop's opener under ShellExecuteA hands on: Qt's requests are caught by URL handlers of
// the test for every scheme tried, so nothing reaches a real program.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "tests/support/Scenario.h"

namespace {

// QDesktopServices calls the handler by method name through the meta-object system, so the class
// needs Q_OBJECT and open must be a slot taking one QUrl.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<String> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url.toString().toStdString()); }
};

} // namespace

TEST(DesktopOpener, HandsOnWebFtpAndMailAddressesOnly) {
    Scenario s;
    UrlCatcher catcher;
    const char* schemes[] = {"http", "https", "ftp", "mailto", "file", "c", "smb", "javascript", "see http"};
    // The schemes to be refused get a handler as well, so an address handed on by mistake is
    // counted here instead of starting a program.
    for (const char* scheme : schemes) QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    struct Case {
        const char* address;
        bool handedOn;
    };
    const Case cases[] = {
        {"http://www.example.org/", true},
        {"HTTPS://example.org/a", true},
        {"ftp://example.org/file", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"C:\\WINDOWS\\calc.exe", false},
        {"smb://host/share", false},
        {"javascript:alert(1)", false},
        {"see http://example.org", false},
        {"", false},
    };
    DesktopAddressOpener opener;
    for (const Case& c : cases) {
        catcher.urls.clear();
        opener.Open(c.address);
        EXPECT_EQ(catcher.urls.size(), c.handedOn ? 1u : 0u) << c.address;
    }
    // The handlers are registered for the whole process while catcher lives only in this test, so
    // they come off before it is destroyed.
    for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
}

#include "DesktopOpenerTest.moc"
