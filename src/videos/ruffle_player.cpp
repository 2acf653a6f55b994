#include "videos/ruffle_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QVariantMap>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

// Qt's context that the web engine shares its GL resources with; Qt makes it
// at start-up only when asked, which would slow every start of the viewer.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quilla::videos {

namespace {

// Makes the shared context when the first movie is chosen, before the web
// engine starts (which reads it on a desktop display). A context that could
// not be made still answers the engine, which then draws without GL.
void provideSharedGlContext()
{
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

// The page may read the viewer's own files and nothing else.
class LocalFilesOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data") && scheme != QLatin1String("blob"))
            info.block(true);
    }
};

// Stays on the player page: links and new windows are refused.
class PlayerPage : public QWebEnginePage {
public:
    PlayerPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        return type == NavigationTypeTyped || type == NavigationTypeReload || !isMainFrame
               ? url.isLocalFile() || url.scheme() == QLatin1String("blob") || url.scheme() == QLatin1String("data")
               : false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

QString jsString(const QString& text)
{
    // A JSON array of one string gives the string's JavaScript literal.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QWebEngineProfile* playerProfile()
{
    // Kept in memory only; made once, with the first movie.
    static QWebEngineProfile* profile = [] {
        provideSharedGlContext();
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setUrlRequestInterceptor(new LocalFilesOnly(p));
        QWebEngineSettings* s = p->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        return p;
    }();
    return profile;
}

}  // namespace

QString RufflePlayer::pagePath(const QString& viewerFolder)
{
    return QDir::cleanPath(viewerFolder + QStringLiteral("/help/player/player.html"));
}

QString RufflePlayer::rufflePath(const QString& viewerFolder)
{
    return QDir::cleanPath(viewerFolder + QStringLiteral("/help/ruffle/ruffle.js"));
}

bool RufflePlayer::filesPresent(const QString& viewerFolder)
{
    return QFileInfo(pagePath(viewerFolder)).isFile() && QFileInfo(rufflePath(viewerFolder)).isFile();
}

RufflePlayer::RufflePlayer(const QString& viewerFolder, QWidget* parent)
    : viewerFolder_(viewerFolder), view_(new QWebEngineView(parent))
{
    view_->setPage(new PlayerPage(playerProfile(), view_));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->page()->setBackgroundColor(Qt::black);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        pageLoaded_ = ok;
        pageFailed_ = !ok;
        if (ok) {
            for (const QString& script : std::as_const(pendingScripts_))
                view_->page()->runJavaScript(script);
            stateTimer_.start();
        }
        pendingScripts_.clear();
    });
    stateTimer_.setInterval(100);
    connect(&stateTimer_, &QTimer::timeout, this, &RufflePlayer::askState);
    view_->load(QUrl::fromLocalFile(pagePath(viewerFolder_)));
}

RufflePlayer::~RufflePlayer()
{
    // The page goes first, so no answer of it reaches a player that is gone.
    stateTimer_.stop();
    delete view_.data();
}

QWidget* RufflePlayer::widget() { return view_; }

void RufflePlayer::run(const QString& script)
{
    if (pageLoaded_)
        view_->page()->runJavaScript(script);
    else if (!pageFailed_)
        pendingScripts_ << script;
}

void RufflePlayer::load(const QString& path)
{
    totalFrames_ = currentFrame_ = 0;
    playing_ = false;
    run(QStringLiteral("reelview.load(%1)").arg(jsString(QUrl::fromLocalFile(path).toString())));
}

void RufflePlayer::play()
{
    if (totalFrames_ > 0)
        playing_ = true;
    run(QStringLiteral("reelview.play()"));
}

void RufflePlayer::stop()
{
    playing_ = false;
    run(QStringLiteral("reelview.stop()"));
}

void RufflePlayer::goToFrame(int frame)
{
    if (totalFrames_ <= 0)
        return;
    currentFrame_ = std::clamp(frame, 0, totalFrames_ - 1);
    run(QStringLiteral("reelview.countFrom(%1)").arg(currentFrame_));
}

void RufflePlayer::setZoom(int percent) { run(QStringLiteral("reelview.zoom(%1)").arg(percent)); }

void RufflePlayer::askState()
{
    view_->page()->runJavaScript(QStringLiteral("reelview.state()"), [this](const QVariant& answer) {
        const QVariantMap state = answer.toMap();
        playing_ = state.value(QStringLiteral("playing")).toBool();
        running_ = state.value(QStringLiteral("running")).toBool();
        totalFrames_ = std::max(0, state.value(QStringLiteral("frames")).toInt());
        currentFrame_ = std::max(0, state.value(QStringLiteral("frame")).toInt());
        pageError_ = state.value(QStringLiteral("error")).toString();
    });
}

}  // namespace quilla::videos
