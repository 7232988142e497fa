import QtQuick

// The greeting's fill: white 0.9 at the top-leading corner to white 0.7 at the bottom-trailing
// one, over the text's layer (`source`). Its shader is compiled with the program; in a file of
// its own so that a window drawing without effects never loads it.
ShaderEffect {
    property var source
    property vector4d from: Qt.vector4d(0.9, 0.9, 0.9, 0.9)
    property vector4d to: Qt.vector4d(0.7, 0.7, 0.7, 0.7)
    // The gradient's position along the diagonal, in the item's unit square: the corners'
    // directions weighed by the item's sides, over both diagonals' length.
    readonly property real _diagonal: Math.max(1, Math.sqrt(width * width + height * height))
    property vector2d direction: Qt.vector2d(width / (Math.SQRT2 * _diagonal), height / (Math.SQRT2 * _diagonal))
    fragmentShader: "qrc:/qt-project.org/imports/Vorela/Main/shaders/greeting.frag.qsb"
}
