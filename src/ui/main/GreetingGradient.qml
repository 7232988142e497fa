import QtQuick
import Qt5Compat.GraphicalEffects

// The greeting's fill: white 0.9 at the top-leading corner to white 0.7 at the bottom-trailing
// one. In a file of its own, loaded by address, because its module brings the run-time shader
// compiler: the window loads it only once a greeting is drawn with effects.
LinearGradient {
    start: Qt.point(0, 0)
    end: Qt.point(width, height)
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.9) }
        GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.7) }
    }
}
