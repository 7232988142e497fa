import QtQuick
import QtQuick.Templates as T
import Vorela.Kit

// The kit's button: an optional symbol and a title in one of four looks (Kit.ButtonStyle.primary,
// .secondary, .destructive, .ghost) at one of three sizes (Kit.ButtonSize.small, .medium, .large).
// The caller's action is `onClicked`; a button whose `isEnabled` is false takes no clicks.
// The symbol is `icon.name`, a design symbol name; empty means none.
T.Button {
    id: control

    property alias title: control.text
    property int style: Kit.ButtonStyle.primary
    property int size: Kit.ButtonSize.medium
    property bool isEnabled: true

    readonly property var metrics: KitHelpers.buttonMetrics(size)
    readonly property var look: KitHelpers.buttonLook(style, down, isEnabled)
    readonly property font labelFont: size === Kit.ButtonSize.small ? DesignTokens.fontButtonSmall
                                    : size === Kit.ButtonSize.large ? DesignTokens.fontButtonLarge
                                    : DesignTokens.fontButtonMedium

    enabled: isEnabled
    font: labelFont
    topPadding: metrics.verticalPadding
    bottomPadding: metrics.verticalPadding
    leftPadding: metrics.horizontalPadding
    rightPadding: metrics.horizontalPadding
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(metrics.minimumHeight,
                             implicitContentHeight + topPadding + bottomPadding)

    scale: down ? 0.96 : 1
    SpringBehavior on scale { response: 0.3; dampingFraction: 0.6 }

    contentItem: Item {
        // From the parts' natural sizes, so a narrowed button wraps its title instead of looping.
        implicitWidth: (iconGlyph.visible ? iconGlyph.implicitWidth + label.spacing : 0) + titleText.implicitWidth
        implicitHeight: Math.max(iconGlyph.visible ? iconGlyph.implicitHeight : 0, titleText.implicitHeight)

        Row {
            id: label
            anchors.centerIn: parent
            spacing: 8

            Symbol {
                id: iconGlyph
                anchors.verticalCenter: parent.verticalCenter
                visible: control.icon.name.length > 0
                name: control.icon.name
                size: control.metrics.iconSize
                color: control.look.text
            }

            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                // Wraps only when the caller makes the button narrower than its title; the
                // button then grows taller.
                width: control.width + 0.5 < control.implicitWidth
                       ? Math.max(0, control.availableWidth - (iconGlyph.visible ? iconGlyph.width + label.spacing : 0))
                       : implicitWidth
                text: control.text
                textFormat: Text.PlainText
                font: control.labelFont
                color: control.look.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    background: Shadowed {
        implicitHeight: control.metrics.minimumHeight
        shadowColor: control.look.shadowColor
        shadowRadius: control.look.shadowRadius
        shadowX: control.look.shadowX
        shadowY: control.look.shadowY
        SpringBehavior on shadowRadius { response: 0.3; dampingFraction: 0.6; bounce: false }
        SpringBehavior on shadowY { response: 0.3; dampingFraction: 0.6; bounce: false }
        cornerRadius: control.metrics.cornerRadius
        casterOpacity: (control.look.fillTop.a + control.look.fillBottom.a) / 2

        Rectangle {
            id: fill
            objectName: "buttonFill"
            anchors.fill: parent
            radius: control.metrics.cornerRadius
            antialiasing: true
            border.width: control.look.strokeWidth
            border.color: control.look.stroke
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: control.look.fillTop
                    SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
                }
                GradientStop {
                    position: 1
                    color: control.look.fillBottom
                    SpringBehavior on color { response: 0.3; dampingFraction: 0.6; bounce: false }
                }
            }
        }
    }
}
