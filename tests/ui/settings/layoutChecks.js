.pragma library

// Every shown child of a layout under `item` that reaches past its layout's bounds, as
// "path: child at x,y w×h in W×H" lines: a layout that placed its children for a size it no
// longer has shows here.
function piecesOutside(item, isLayout, path) {
    let found = []
    const here = (path || "") + "/" + (item.objectName || item.toString().split("(")[0])
    if (isLayout(item) && item.visible) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible)
                continue
            if (child.x < -0.5 || child.y < -0.5 || child.x + child.width > item.width + 0.5
                    || child.y + child.height > item.height + 0.5)
                found.push(here + ": " + child + " at " + child.x + "," + child.y + " " + child.width + "×"
                           + child.height + " in " + item.width + "×" + item.height)
        }
    }
    for (let i = 0; i < item.children.length; ++i)
        found = found.concat(piecesOutside(item.children[i], isLayout, here))
    return found
}

// Records every place `item` takes (its y) and counts the frames `window` prepares (on the
// GUI thread), until stop().
function followY(item, window) {
    const record = { ys: [item.y], frames: 0 }
    const onY = () => record.ys.push(item.y)
    const onFrame = () => ++record.frames
    item.yChanged.connect(onY)
    window.afterAnimating.connect(onFrame)
    record.stop = () => {
        item.yChanged.disconnect(onY)
        window.afterAnimating.disconnect(onFrame)
    }
    return record
}

// Why the recorded move from `from` to `to` did not glide, or "" when it did: it ended at `to`,
// never went beyond either end, and, when it took a few frames, passed a place between them.
// A jump shows only the ends (or a place beyond them while the leaving block kept its space).
function glideFault(record, from, to) {
    const low = Math.min(from, to) - 1
    const high = Math.max(from, to) + 1
    const beyond = record.ys.filter(y => y < low || y > high)
    if (beyond.length > 0)
        return "went beyond " + from + "…" + to + ": " + record.ys.join(", ")
    if (Math.abs(record.ys[record.ys.length - 1] - to) > 0.5)
        return "ended at " + record.ys[record.ys.length - 1] + ", not " + to
    const between = record.ys.filter(y => y > low + 2 && y < high - 2)
    if (record.frames >= 4 && between.length === 0)
        return "jumped over " + record.frames + " frames: " + record.ys.join(", ")
    return ""
}
