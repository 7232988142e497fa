import QtQuick
import QtQuick.Layouts
import Vorela.Kit

// A labelled one-line text entry. It never assigns `text`: every edit, and every cut to
// `maxLength` user-perceived characters, is emitted as `textEdited(newText)` for the caller to
// store; the stored text comes back through `text`. A text passed in longer than the limit is
// shown whole until its next change. `icon`, `helpText`, `errorText` and `maxLength` are
// optional (null when absent).
ColumnLayout {
    id: field

    property string label
    property string placeholder
    property string text
    property var icon: null
    property bool isSecure: false
    property var helpText: null
    property var errorText: null
    property var maxLength: null
    property bool isEditing: false
    property bool isFocused: false

    signal textEdited(string newText)

    readonly property bool hasIcon: icon !== null && icon !== undefined
    readonly property bool hasHelp: helpText !== null && helpText !== undefined
    readonly property bool hasError: errorText !== null && errorText !== undefined
    readonly property bool hasLimit: maxLength !== null && maxLength !== undefined
    readonly property int characterCount: KitHelpers.graphemeCount(text)
    readonly property alias input: entry

    readonly property color stateColor: hasError ? DesignTokens.accentRed
                                      : isFocused ? DesignTokens.accentPurple
                                      : DesignTokens.textSecondary
    readonly property color symbolColor: hasError ? DesignTokens.accentRed
                                       : isFocused ? DesignTokens.accentPurple
                                       : DesignTokens.textTertiary
    readonly property color outlineColor: hasError ? DesignTokens.accentRed
                                        : isFocused ? DesignTokens.accentPurple
                                        : DesignTokens.border
    readonly property real outlineWidth: hasError || isFocused ? 2 : 1

    property bool _shown: false

    function setFocused(focused) {
        isFocused = focused
    }

    function enforceMaxLength() {
        if (!hasLimit)
            return
        const cut = KitHelpers.graphemePrefix(text, Math.max(0, maxLength))
        if (cut !== text)
            textEdited(cut)
    }

    spacing: 8

    Component.onCompleted: _shown = true
    // After the change has settled, so that the caller's store and binding are not re-entered.
    onTextChanged: if (_shown) Qt.callLater(enforceMaxLength)

    Text {
        objectName: "labelText"
        Layout.fillWidth: true
        text: field.label
        textFormat: Text.PlainText
        font: DesignTokens.fontFieldLabel
        color: field.stateColor
        EaseBehavior on color { seconds: 0.2 }
    }

    Item {
        id: row
        objectName: "entryRow"
        Layout.fillWidth: true
        implicitWidth: rowLayout.implicitWidth + 32
        implicitHeight: rowLayout.implicitHeight + 24
        scale: field.isFocused ? 1.02 : 1
        SpringBehavior on scale { response: 0.3; dampingFraction: 0.7 }

        Rectangle {
            objectName: "entryBackground"
            anchors.fill: parent
            radius: 12
            antialiasing: true
            color: DesignTokens.cardBackground
            border.color: field.outlineColor
            border.width: field.outlineWidth
            SpringBehavior on border.color { response: 0.3; dampingFraction: 0.7; bounce: false }
        }

        // A click anywhere on the row (its padding included) goes to the entry.
        TapHandler {
            onTapped: {
                entry.forceActiveFocus()
                field.setFocused(true)
            }
        }

        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 12

            Symbol {
                objectName: "iconSymbol"
                Layout.preferredWidth: 20
                visible: field.hasIcon
                name: field.hasIcon ? field.icon : ""
                size: 18
                color: field.symbolColor
                EaseBehavior on color { seconds: 0.2 }
            }

            TextInput {
                id: entry
                objectName: "entry"
                Layout.fillWidth: true
                text: field.text
                echoMode: field.isSecure ? TextInput.Password : TextInput.Normal
                font: DesignTokens.fontFieldText
                color: DesignTokens.textPrimary
                selectionColor: KitHelpers.withOpacity(DesignTokens.accentPurple, 0.5)
                selectedTextColor: DesignTokens.textPrimary
                selectByMouse: true
                clip: true
                verticalAlignment: TextInput.AlignVCenter

                onTextEdited: field.textEdited(text)
                onAccepted: field.setFocused(false)
                // The focus look follows keyboard focus too (Tab in, click elsewhere), not only
                // clicks and Return.
                onActiveFocusChanged: field.setFocused(activeFocus)

                TapHandler {
                    onTapped: field.setFocused(true)
                }

                Text {
                    objectName: "placeholderText"
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: entry.text.length === 0 && entry.preeditText.length === 0
                    text: field.placeholder
                    textFormat: Text.PlainText
                    font: DesignTokens.fontFieldText
                    color: DesignTokens.textTertiary
                    elide: Text.ElideRight
                }
            }
        }
    }

    RowLayout {
        id: errorLine
        objectName: "errorLine"
        Layout.fillWidth: true
        spacing: 6
        visible: field.hasError || opacity > 0.01
        opacity: field.hasError ? 1 : 0
        EaseBehavior on opacity { seconds: 0.2 }
        transform: Translate {
            y: field.hasError ? 0 : -errorLine.height
            EaseBehavior on y { seconds: 0.2 }
        }

        Symbol {
            name: "exclamationmark.circle.fill"
            size: 12
            color: DesignTokens.accentRed
        }
        Text {
            objectName: "errorText"
            Layout.fillWidth: true
            text: field.hasError ? field.errorText : ""
            textFormat: Text.PlainText
            font: DesignTokens.fontFieldHint
            color: DesignTokens.accentRed
            wrapMode: Text.Wrap
        }
    }

    Text {
        id: helpLine
        objectName: "helpText"
        Layout.fillWidth: true
        readonly property bool shown: !field.hasError && field.hasHelp
        visible: shown || opacity > 0.01
        opacity: shown ? 1 : 0
        EaseBehavior on opacity { seconds: 0.2 }
        text: field.hasHelp ? field.helpText : ""
        textFormat: Text.PlainText
        font: DesignTokens.fontFieldHint
        color: DesignTokens.textTertiary
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "counterText"
        Layout.alignment: Qt.AlignRight
        visible: field.hasLimit
        text: field.hasLimit ? field.characterCount + "/" + field.maxLength : ""
        font: DesignTokens.fontCaptionSmall
        color: field.hasLimit ? KitHelpers.counterColor(field.characterCount, field.maxLength)
                              : DesignTokens.textTertiary
    }
}
