// Ends every animation that ends (an endless one is cancelled: a still
// picture shows its resting state).
() => {
    for (const a of document.getAnimations()) {
        try { a.finish(); } catch (e) { a.cancel(); }
    }
}
