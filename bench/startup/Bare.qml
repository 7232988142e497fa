import QtQuick

Rectangle {
    color: "#0d0d0d"
}
