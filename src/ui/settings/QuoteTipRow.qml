import QtQuick

// A tip of the quotes page's "Pro Tips" card.
TipRow {
    property bool isCompleted: false
    met: isCompleted
}
