.pragma library

// Colours compared component by component: some items keep 8 bits per component, the tokens 16.
function sameColor(actual, expected) {
    const tolerance = 1.5 / 255
    return Math.abs(actual.r - expected.r) <= tolerance
        && Math.abs(actual.g - expected.g) <= tolerance
        && Math.abs(actual.b - expected.b) <= tolerance
        && Math.abs(actual.a - expected.a) <= tolerance
}

// Whether a layout or positioner under `item` has yet to place its children.
function polishPending(testCase, item) {
    if (testCase.isPolishScheduled(item))
        return true
    for (let i = 0; i < item.children.length; ++i) {
        if (polishPending(testCase, item.children[i]))
            return true
    }
    return false
}
