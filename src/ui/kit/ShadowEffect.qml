import QtQuick
import Qt5Compat.GraphicalEffects

// Shadowed's drop shadow. In a file of its own, loaded by URL, because its module brings the
// run-time shader compiler (megabytes of memory, tens of milliseconds): a window that casts no
// shadow, or draws with the software renderer, never loads it.
DropShadow {
    transparentBorder: true
    // Fixed: the sample count is built into the shader, so changing it while a shadow
    // animates (a pressed button) would rebuild the shader every frame.
    samples: 17
}
