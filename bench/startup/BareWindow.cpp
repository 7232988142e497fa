// The smallest Qt Quick program of the same shape as the application: one view, one Rectangle.
#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/BenchBare/Bare.qml")));
    view.setTitle(QStringLiteral("Bare"));
    view.resize(1200, 850);
    view.show();
    return app.exec();
}
