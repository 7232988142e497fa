import QtQuick
import QtTest
import Vorela.Kit

// Shadowed's drop shadow, drawn under its children without a layer. Under OpenGL (the
// kit_shadow_opengl_tests run of this file) it is read off the screen; the software renderer
// draws none.
TestCase {
    id: testCase
    name: "Shadowed"
    width: 400
    height: 300
    visible: true
    when: windowShown

    readonly property bool drawsShadows: GraphicsInfo.api !== GraphicsInfo.Software

    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: casterComponent
        Shadowed {
            x: 40; y: 40; width: 120; height: 60
            shadowColor: Qt.rgba(0, 0, 0, 0.5)
            shadowRadius: 4
            shadowY: 6
            cornerRadius: 12
            property alias fill: fill.color
            Rectangle { id: fill; anchors.fill: parent; radius: 12; antialiasing: true; color: "red" }
        }
    }

    function make(properties) {
        const caster = createTemporaryObject(casterComponent, testCase, properties || {})
        verify(caster)
        waitForRendering(caster)
        return caster
    }

    function darkness(image, x, y) { return 1 - image.pixel(x, y).g }

    function test_drawsItsChildrenPlainlyWithoutALayer() {
        const caster = make()
        verify(!caster.layer.enabled)
        const shadow = findChild(caster, "shadow")
        verify(shadow.visible)
        compare(shadow.y, 6)
        compare(shadow.width, caster.width)
        compare(shadow.height, caster.height)
        const image = grabImage(testCase)
        const middle = image.pixel(100, 70)
        verify(middle.r > 0.99 && middle.g < 0.01, "the child over its shadow: " + middle)
    }

    function test_theShadowFallsBelowAndFadesOut() {
        const caster = make()
        const image = grabImage(testCase)
        const bottom = 100, top = 40, left = 40, right = 160, centre = 100, middle = 70
        if (!drawsShadows) {
            for (const y of [bottom + 3, bottom + 6])
                compare(darkness(image, centre, y), 0, "no shadow under the software renderer")
            return
        }
        // Under the shape's shadow, 6 px down: dark below, fading out past the blur's reach.
        const near = darkness(image, centre, bottom + 3)
        verify(near > 0.25 && near <= 0.5 + 0.01, "below the bottom edge: " + near)
        verify(darkness(image, centre, bottom + 8) < near, "fades out")
        compare(darkness(image, centre, bottom + 16), 0, "past the blur's reach")
        compare(darkness(image, centre, top - 3), 0, "the shadow is offset away from the top")
        // As far out on the left as on the right.
        const leftShade = darkness(image, left - 3, middle)
        verify(leftShade > 0.02, "blurred past the sides: " + leftShade)
        fuzzyCompare(leftShade, darkness(image, right + 2, middle), 2 / 255)
    }

    function test_aTranslucentCasterCastsAFainterShadowSeenThroughIt() {
        if (!drawsShadows)
            skip("the software renderer draws no shadow")
        const solid = make()
        const solidShade = darkness(grabImage(testCase), 100, 103)
        solid.destroy()
        const faint = make({ casterOpacity: 0.5, fill: Qt.rgba(1, 0, 0, 0.5) })
        const image = grabImage(testCase)
        fuzzyCompare(darkness(image, 100, 103), solidShade / 2, 3 / 255)
        // Inside the half-clear fill near its foot the shadow shows through (red over white
        // alone is 0.5 green).
        verify(image.pixel(100, 98).g < 0.5 - 0.05, "through the fill: " + image.pixel(100, 98))
    }

    function test_alikeShadowsShareOneImageAndMovingDrawsNone() {
        if (!drawsShadows)
            skip("the software renderer draws no shadow")
        const first = make({ shadowColor: Qt.rgba(0, 0, 0.5, 0.4) })
        const shadow = findChild(first, "shadow")
        const drawn = shadow.imagesDrawn()
        const second = make({ shadowColor: Qt.rgba(0, 0, 0.5, 0.4), x: 200, width: 180, height: 90 })
        first.x += 7
        first.width += 40
        waitForRendering(first)
        compare(shadow.imagesDrawn(), drawn, "stretched, not drawn again")
        const third = make({ shadowColor: Qt.rgba(0, 0, 0.5, 0.4), shadowRadius: 8 })
        compare(shadow.imagesDrawn(), drawn + 1, "another blur is another image")
        const fourth = make({ shadowColor: Qt.rgba(0.5, 0.2, 0, 0.3), shadowRadius: 8 })
        compare(shadow.imagesDrawn(), drawn + 1, "another colour tints the same blur")
    }

    // A springing blur (a pressed button's) reuses a few images in steps, not one a frame.
    function test_aSpringingBlurDrawsAHandfulOfImages() {
        if (!drawsShadows)
            skip("the software renderer draws no shadow")
        const caster = make({ shadowColor: Qt.rgba(0.5, 0, 0.5, 0.4), shadowRadius: 4 })
        const shadow = findChild(caster, "shadow")
        const drawn = shadow.imagesDrawn()
        for (let step = 1; step <= 40; ++step) {
            caster.shadowRadius = 4 - step * 0.05
            waitForRendering(caster)
        }
        const made = shadow.imagesDrawn() - drawn
        verify(made >= 4 && made <= 8, made + " images for a blur from 4 to 2")
    }

    function test_noShadowWithoutColourOrBlur() {
        const caster = make({ shadowColor: "transparent" })
        verify(!findChild(caster, "shadow").visible)
        caster.shadowColor = "black"
        caster.shadowRadius = 0
        caster.shadowY = 0
        verify(!findChild(caster, "shadow").visible)
    }
}
