// The product's constants that the page shows or sends, defined once.

export const PRODUCT_NAME = "naltoKAVRI";
export const PRODUCT_VERSION = "1.5.3";

/** The maker's web host: the footer link's text and the host of its address. */
export const MAKER_HOST = "nalto.ch";
export const MAKER_ADDRESS = `https://${MAKER_HOST}/naltokavri?utm_source=naltokavri&utm_medium=app`;
