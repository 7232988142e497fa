import QtQuick

// Shadowed's drop shadow: the source's alpha blurred (17 taps across, then 17 down, the taps
// spread over the radius) in the shadow's colour, offset, with the source drawn over it where
// it stands. Its shader is compiled with the program, so a first shadow compiles nothing while
// the window runs. In a file of its own, loaded by URL: a window that casts no shadow, or draws
// with the software renderer, never loads it.
Item {
    id: root

    property var source
    property color color: "black"
    property real radius: 0
    property real horizontalOffset: 0
    property real verticalOffset: 0

    readonly property int _taps: 8 // on each side of the centre
    readonly property real _deviation: Math.max(0.00001, (radius + 1) / 3.3333)
    // The shadow reaches `radius` past the source on every side.
    readonly property int _paddedWidth: width + 2 * radius
    readonly property int _paddedHeight: height + 2 * radius
    readonly property real _dpr: Screen.devicePixelRatio

    Item {
        id: shadow
        width: root.width
        height: root.height
        x: Math.round(root.horizontalOffset)
        y: Math.round(root.verticalOffset)

        ShaderEffect {
            id: across
            width: root._paddedWidth
            height: shadow.height
            visible: false
            blending: false
            layer.enabled: true
            layer.smooth: true
            // And one down, for the second.
            layer.sourceRect: Qt.rect(0, -root.radius, width, root._paddedHeight)
            // The source, `radius` in from either side.
            property var source: root.source
            property vector4d mapping: Qt.vector4d(root._paddedWidth / Math.max(1, root.width), 1,
                                                   -root.radius / Math.max(1, root.width), 0)
            property real spread: root.radius / root._taps
            property vector2d dirstep: Qt.vector2d(1 / (Math.max(1, root.width) * root._dpr), 0)
            property color color: "white"
            property real deviation: root._deviation
            fragmentShader: "qrc:/qt-project.org/imports/Vorela/Kit/shaders/shadowblur.frag.qsb"
        }

        ShaderEffect {
            x: -root.radius
            y: -root.radius
            width: root._paddedWidth
            height: root._paddedHeight
            property Item source: across
            property vector4d mapping: Qt.vector4d(1, 1, 0, 0)
            property real spread: across.spread
            property vector2d dirstep: Qt.vector2d(0, 1 / (root._paddedHeight * root._dpr))
            property color color: root.color
            property real deviation: root._deviation
            fragmentShader: across.fragmentShader
        }

        // The source itself, over its shadow.
        ShaderEffect {
            x: -shadow.x
            y: -shadow.y
            width: root.width
            height: root.height
            property var source: root.source
        }
    }
}
