// The smallest Qt Quick programs of the same shape as the application: one view holding one
// Rectangle (the bare window), or, with --floor, one Text counting down each second (the floor
// of a running second).
#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool floor = app.arguments().contains(QStringLiteral("--floor"));
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(floor ? QStringLiteral("qrc:/qt-project.org/imports/BenchBare/Floor.qml")
                              : QStringLiteral("qrc:/qt-project.org/imports/BenchBare/Bare.qml")));
    view.setTitle(floor ? QStringLiteral("Floor") : QStringLiteral("Bare"));
    view.resize(1200, 850);
    view.show();
    return app.exec();
}
