import QtQuick

// A tip of the sound page's "Sound Optimization" card.
TipRow {
    property bool isOptimal: false
    met: isOptimal
}
