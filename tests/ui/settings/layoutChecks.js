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
